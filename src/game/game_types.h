#pragma once
// Registers every component class of the game with a type registry.
namespace fb {
class TypeRegistry;
void RegisterGameTypes(TypeRegistry& registry);
}  // namespace fb
