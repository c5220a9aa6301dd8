#pragma once
// The library-wide lookup dialogs: created at start-up, reused by every screen, destroyed
// by LibExit. wireFormFramework() hands their creation and destruction, and the
// accounting-inconsistency screen, to the frame (the exports call it once).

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

void wireFormFramework();

}  // namespace velta::forms
