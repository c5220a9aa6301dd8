#pragma once
// The field data of a Data Matrix (^BX) as the printer reads it, and the symbol size it asks for.

#include <QChar>
#include <QString>
#include <QStringList>

namespace velta::label_preview {

struct DadosDataMatrix {
    QString texto;          // the data (of a GS1 symbol: its last element string)
    QStringList segmentos;  // a GS1 symbol's element strings before the last, split at FNC1
    bool gs1 = false;       // FNC1 first: a GS1 symbol
    QStringList avisos;     // escapes ignored
};

// The escapes of quality 200 (ecc200; other qualities take the data as it stands): escape 1
// FNC1 (first: a GS1 symbol), escape d and three digits a byte by its decimal value, escape and a
// letter a control character, the escape twice the escape character itself.
DadosDataMatrix lerDataMatrix(const QString& dados, QChar escape, bool ecc200);

// libzint's size index for the rows and columns ^BX forces: the rectangle when asked for and one
// exists at that size, else the smallest square that holds them; 0 (chosen by the data) when
// none is forced.
int tamanhoDataMatrix(int linhas, int colunas, bool retangular);

}  // namespace velta::label_preview
