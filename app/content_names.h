#pragma once

/// Prints, as a markdown page, every content name of the registry (component types, data-asset
/// types, click actions) with the C++ name behind it and the file that registers it. The page
/// is committed as docs/content-names.md.
void printContentNames();
