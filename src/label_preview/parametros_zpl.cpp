/*
 * Reads numbers and letters leniently from a command's raw parameters, and holds values to a
 * range.
 */
#include "label_preview/parametros_zpl.h"

#include <algorithm>
#include <cmath>

namespace velta::label_preview {

int clampi(int v, int lo, int hi) {
    return std::max(lo, std::min(hi, v));
}

bool numeroInicial(const QString& p, double& v, bool& resto) {
    const QString t = p.trimmed();
    qsizetype fim = 0;
    if (fim < t.size() && (t[fim] == u'-' || t[fim] == u'+')) {
        ++fim;
    }
    const qsizetype digitos = fim;
    while (fim < t.size() && (t[fim].isDigit() || t[fim] == u'.')) {
        ++fim;
    }
    if (fim == digitos) {
        return false;
    }
    bool ok = false;
    v = t.left(fim).toDouble(&ok);
    resto = fim < t.size();
    return ok && std::isfinite(v);
}

QChar letra(const QStringList& p, int i, QChar padrao) {
    if (i >= p.size() || p[i].trimmed().isEmpty()) {
        return padrao;
    }
    return p[i].trimmed().at(0).toUpper();
}

}  // namespace velta::label_preview
