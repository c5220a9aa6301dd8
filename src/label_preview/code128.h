#pragma once
// Code 128 as the printer encodes ^BC field data: the symbol characters chosen by the data's own
// invocation codes (">" and a character) and start codes, subset B when the data names none, or
// the printer's automatic packing (digit runs of four or more in subset C). libzint picks the
// subsets that make the shortest symbol, which is not what the printer prints; this encoder
// gives the printer's bars and width.

#include <QString>
#include <QStringList>

#include <vector>

namespace velta::label_preview {

// One item of field data: a character, or a symbol value given by an invocation code (FNC1 is
// 102, the start codes 103-105, "Code C" 99 and so on, as the subset in force reads them).
struct Item128 {
    bool valor = false;
    int codigo = 0;  // the character (valor false) or the symbol value
};
constexpr int kFnc1 = 102;

// Field data with its invocation codes read: ">8" becomes FNC1, ">:" start B and so on.
std::vector<Item128> itens128(const QString& dados);

struct Codigo128 {
    std::vector<int> valores;  // start, data and function characters (no check, no stop)
    QString texto;          // what a scanner reads (FNC1 after the start is the GS1 flag; other FNC1 are GS)
    bool gs1 = false;       // FNC1 right after the start
    QStringList ignorados;  // data the printer drops (an unpaired digit in subset C...)
    std::vector<unsigned char> modulos;  // 1 dark, with the check character and the stop
};

// Subsets as the data asks: subset B unless a start code says otherwise, switches only where an
// invocation code stands.
Codigo128 codificar128Manual(const std::vector<Item128>& itens);
// The printer's automatic mode: subset C for runs of four or more digits, B otherwise (A for
// control characters); FNC1 kept where it stands.
Codigo128 codificar128Automatico(const std::vector<Item128>& itens);

}  // namespace velta::label_preview
