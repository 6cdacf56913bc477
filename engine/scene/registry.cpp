/*
 * Keeps one table of component types for the whole process, filled by static registrars, and finds
 * or calls methods by name through each type's method list.
 */
#include "engine/scene/registry.h"

#include <stdexcept>

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
  // Created on first use, so registrars in other source files can run in whatever order static
  // initialisation takes.
  static ComponentRegistry r;
  return r;
}

void ComponentRegistry::Add(ComponentType type) {
  if (types_.count(type.name)) throw std::logic_error("component type registered twice: " + type.name);
  std::string name = type.name;
  types_.emplace(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

bool CallMethodByName(Component& c, const std::string& method, const Json& arg) {
  const ComponentType* t = ComponentRegistry::Get().Find(c.TypeName());
  if (!t) return false;
  const MethodEntry* m = t->table.FindMethod(method);
  if (!m) return false;
  // The table's functions cast from void* to the concrete type, so self must first adjust the base
  // pointer.
  m->call(t->self(&c), arg);
  return true;
}

bool HasMethod(const Component& c, const std::string& method) { return TypeHasMethod(c.TypeName(), method); }

bool TypeHasMethod(const std::string& type, const std::string& method) {
  const ComponentType* t = ComponentRegistry::Get().Find(type);
  return t && t->table.FindMethod(method);
}

}  // namespace engine
