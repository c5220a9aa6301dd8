#pragma once
// The library-wide lookup dialogs: created at start-up, reused by every screen, destroyed
// by LibExit. registerScreens() registers them as the form framework's part in the library's life,
// and the accounting-inconsistency screen, with the frame (the composition root calls it once).

namespace velta::forms {

class TF_PesquisaGlobal5;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5Report;
class TF_PesquisaGlobal;

// Null before start-up and after LibExit.
TF_PesquisaGlobal5* F_PesquisaGlobal5();
TF_PesquisaGlobal2* F_PesquisaGlobal2();
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report();
TF_PesquisaGlobal* F_PesquisaGlobal();

void createLookupDialogs();
void destroyLookupDialogs();

void registerScreens();

}  // namespace velta::forms
