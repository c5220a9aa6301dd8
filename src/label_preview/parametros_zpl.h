#pragma once
// A command's parameters as the printer reads them.

#include <QChar>
#include <QString>
#include <QStringList>

namespace velta::label_preview {

int clampi(int v, int lo, int hi);

// The number a parameter starts with, as the printer reads it: "28\n" is 28. False when it does
// not start with one; resto tells whether text follows the number.
bool numeroInicial(const QString& p, double& v, bool& resto);

// The first letter of parameter i, upper case; padrao when it is missing or blank.
QChar letra(const QStringList& p, int i, QChar padrao);

}  // namespace velta::label_preview
