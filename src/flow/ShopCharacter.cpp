#include "flow/ShopCharacter.h"

// Filled in by the showcase work.
void ShopCharacter::ShowShopCharacter(bool) {}
void ShopCharacter::RotateCharacter() {}
void ShopCharacter::ShowPlayerCharacterOnShop(int) {}
void ShopCharacter::ShowPlayerBatOnShop(int) {}
void ShopCharacter::RemoveShopCharacter() {}
