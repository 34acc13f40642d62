#pragma once

namespace etiket {

// The program: one application, the one window `frmYazdir` shown maximised, the event loop
// until that window closes. Always returns the exit code 0.
int runApplication(int& argc, char** argv);

} // namespace etiket
