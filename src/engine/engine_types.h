#pragma once
// Registers every component class of the engine with a type registry, so that
// content files can name them.
namespace fb {
class TypeRegistry;
void RegisterEngineTypes(TypeRegistry& registry);
}  // namespace fb
