#pragma once

namespace etiket {

// Registers the window's compiled-in images (":/icons/...") with Qt's resource system.
// Safe to call more than once.
void initialiseIconResources();

} // namespace etiket
