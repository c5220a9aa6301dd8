#pragma once
// GS1 element strings as the barcodes carry them: split into application identifiers, bracketed
// for libzint and the GS1 check ("[01]...[10]..."), in parentheses for the interpretation line,
// with the mod 10 check digit.

#include "label_preview/code128.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velta::label_preview {

// The data length of an identifier of predefined length; -1 for one that runs to the next FNC1.
int dadosFixosAi(const QString& ai);

// The element strings of FNC1-separated segments, bracketed ("[01]...[10]...").
QString colchetesGs1(const QStringList& segmentos);

QString parentesesGs1(const QString& colchetes);

// GS1 mod 10 check digit of a digit string.
int digitoGs1(const QString& d);

// The segments of ^BC mode D data without parentheses, split where FNC1 (">8") stands.
QStringList segmentosGs1(const QString& d);

// The GS1 element strings of ^BC mode D: identifiers in parentheses (spaces and ">8" left out)
// or run together, the check digit of the identifiers that carry one computed by the printer
// (a placeholder in its place is replaced; a missing one added).
QString colchetesModoD(const QString& dados);

// Code 128 items of GS1 element strings: FNC1 first, and after each element of variable
// length that is not the last.
std::vector<Item128> itensGs1(const QString& colchetes);

}  // namespace velta::label_preview
