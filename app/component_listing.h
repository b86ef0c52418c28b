#pragma once

/// Prints every registered component and data-asset type with its fields and defaults.
void printComponentListing();
