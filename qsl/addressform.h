#pragma once
// The address form in its two uses, "Add New Address" and " Edit Address ".
#include "store/addressbase.h"

namespace tav {

struct Ui;

// Runs the form on address (blank for adding). True when the user saved:
// address then holds the ten texts, blank-padded to 43 characters.
bool AddressForm(Ui& ui, bool edit, AddressRecord& address);

}  // namespace tav
