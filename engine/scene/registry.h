#pragma once
// The component registry: type name -> factory and field list. Scene files
// create components by these names.
#include <map>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // The component as the pointer its field list expects.
  std::function<void*(Component*)> self;
  TypeTable table;
  // True when a component of this type is a T (for validation of references).
  std::function<bool(const Component*)> isA;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();
  void Add(ComponentType type);
  const ComponentType* Find(const std::string& name) const;
  const std::map<std::string, ComponentType>& All() const { return types_; }

 private:
  std::map<std::string, ComponentType> types_;
};

template <class T>
struct ComponentRegistrar {
  ComponentRegistrar() {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentType t;
    t.name = T::kTypeName;
    t.create = [] { return std::make_unique<T>(); };
    t.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    t.isA = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    if constexpr (Described<T>) {
      Fields<T> f(t.table);
      T::Describe(f);
    }
    ComponentRegistry::Get().Add(std::move(t));
  }
};

// Calls a registered method by name on a component; false when it has none.
bool CallMethodByName(Component& c, const std::string& method, const Json& arg = Json());
// Whether the component's type registers the method.
bool HasMethod(const Component& c, const std::string& method);
// Whether the named type registers the method.
bool TypeHasMethod(const std::string& type, const std::string& method);

}  // namespace engine

// Registers a component class by its PINFOLD_TYPE name; one line in its .cpp.
#define PINFOLD_REG_CONCAT_(a, b) a##b
#define PINFOLD_REG_CONCAT(a, b) PINFOLD_REG_CONCAT_(a, b)
#define PINFOLD_COMPONENT(T) \
  static const ::engine::ComponentRegistrar<T> PINFOLD_REG_CONCAT(pinfoldRegistrar_, __LINE__) {}
