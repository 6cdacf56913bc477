#pragma once
// Operations on arrays of scene objects that return new arrays.
#include <vector>

#include "engine/scene/scene_object.h"

namespace game::DP::Tools::SceneObjectArray {

using ObjectArray = std::vector<engine::SceneObject*>;

// The length, -1 for an absent array.
int _GetLength(const ObjectArray* array);
int _GetLength(const ObjectArray& array);
// The element, null when the index is out of range.
engine::SceneObject* _GetValueWithIndex(const ObjectArray& array, int index);
// The first index of the object, -1 when it is not there.
int _GetIndexArrayWithObject(const ObjectArray& array, const engine::SceneObject* obj);
ObjectArray _AddArray(const ObjectArray& array, engine::SceneObject* obj);
// Without the element at `index`; the same array for an index outside it.
ObjectArray _Remove(const ObjectArray& array, int index);
// Without the first occurrence of `obj`; the same array when it is not there.
ObjectArray _Remove(const ObjectArray& array, const engine::SceneObject* obj);
bool _IsOnArray(const ObjectArray& array, const engine::SceneObject* obj);
// The parent's direct children, in order.
void _ChildsInParent(ObjectArray& array, const engine::Transform& parent);

}  // namespace game::DP::Tools::SceneObjectArray
