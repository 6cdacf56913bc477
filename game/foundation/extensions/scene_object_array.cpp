/*
 * Treats arrays of scene objects as values: adding and removing return a new array, and only
 * _ChildsInParent writes to the one it is given. Lookups report a miss as -1 or null. Removal by
 * object relies on that, since an index of -1 returns the array's contents unchanged.
 */
#include "game/foundation/extensions/scene_object_array.h"

#include <algorithm>

namespace game::DP::Tools::SceneObjectArray {

int _GetLength(const ObjectArray* array) { return array ? _GetLength(*array) : -1; }
int _GetLength(const ObjectArray& array) { return static_cast<int>(array.size()); }

engine::SceneObject* _GetValueWithIndex(const ObjectArray& array, int index) {
  return index >= 0 && index < _GetLength(array) ? array[static_cast<size_t>(index)] : nullptr;
}

int _GetIndexArrayWithObject(const ObjectArray& array, const engine::SceneObject* obj) {
  // Finds the first match, so removing an object that is listed twice takes out one entry.
  auto it = std::find(array.begin(), array.end(), obj);
  return it == array.end() ? -1 : static_cast<int>(it - array.begin());
}

ObjectArray _AddArray(const ObjectArray& array, engine::SceneObject* obj) {
  ObjectArray out = array;
  out.push_back(obj);
  return out;
}

ObjectArray _Remove(const ObjectArray& array, int index) {
  if (index < 0 || index >= _GetLength(array)) return array;
  ObjectArray out = array;
  out.erase(out.begin() + index);
  return out;
}

ObjectArray _Remove(const ObjectArray& array, const engine::SceneObject* obj) {
  return _Remove(array, _GetIndexArrayWithObject(array, obj));
}

bool _IsOnArray(const ObjectArray& array, const engine::SceneObject* obj) {
  return _GetIndexArrayWithObject(array, obj) >= 0;
}

void _ChildsInParent(ObjectArray& array, const engine::Transform& parent) {
  // Emptied first, so that entries from an earlier call do not remain beside the children.
  array.clear();
  for (engine::Transform* child : parent.Children()) array.push_back(&child->Owner());
}

}  // namespace game::DP::Tools::SceneObjectArray
