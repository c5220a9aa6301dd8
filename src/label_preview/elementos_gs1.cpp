#include "label_preview/elementos_gs1.h"

#include <QRegularExpression>

#include <algorithm>

namespace velta::label_preview {

namespace {

// GS1 application identifiers in data without brackets: the identifier's length by its first
// two digits, and the data length of the identifiers of predefined length (the others run to
// the next FNC1 or the end).
int tamanhoAi(const QString& s) {
    const int n = s.left(2).toInt();
    if (n <= 2 || (n >= 10 && n <= 22) || n == 30 || n == 37 || n >= 90) {
        return 2;
    }
    if ((n >= 23 && n <= 25) || (n >= 40 && n <= 42) || n == 71) {
        return 3;
    }
    return 4;
}

}  // namespace

int dadosFixosAi(const QString& ai) {
    const int n = ai.left(2).toInt();
    if (n == 0)
        return 18;
    if (n >= 1 && n <= 3)
        return 14;
    if (n == 4)
        return 16;
    if (n >= 11 && n <= 19)
        return 6;
    if (n == 20)
        return 2;
    if (n >= 31 && n <= 36)
        return 6;
    if (n == 41)
        return 13;
    return -1;
}

// The element strings of FNC1-separated segments, bracketed for libzint ("[01]...[10]...").
QString colchetesGs1(const QStringList& segmentos) {
    QString out;
    for (const QString& seg : segmentos) {
        int i = 0;
        while (i < seg.size()) {
            const int la = std::min<int>(tamanhoAi(seg.mid(i)), static_cast<int>(seg.size()) - i);
            const QString ai = seg.mid(i, la);
            i += la;
            const int fixo = dadosFixosAi(ai);
            const int ld = fixo < 0 ? static_cast<int>(seg.size()) - i
                                    : std::min<int>(fixo, static_cast<int>(seg.size()) - i);
            out += u'[' + ai + u']' + seg.mid(i, ld);
            i += ld;
        }
    }
    return out;
}

QString parentesesGs1(const QString& colchetes) {
    QString t = colchetes;
    return t.replace(u'[', u'(').replace(u']', u')');
}

// GS1 mod 10 check digit of a digit string.
int digitoGs1(const QString& d) {
    int soma = 0;
    for (int i = 0; i < d.size(); ++i) {
        const int v = d[d.size() - 1 - i].digitValue();
        soma += (i % 2 == 0) ? 3 * v : v;
    }
    return (10 - soma % 10) % 10;
}
// The segments of ^BC mode D data without parentheses, split where FNC1 (">8") stands.
QStringList segmentosGs1(const QString& d) {
    QStringList segmentos;
    QString atual;
    for (const Item128& it : itens128(d)) {
        if (!it.valor) {
            atual += QChar(it.codigo);
        } else if (it.codigo == kFnc1 && !atual.isEmpty()) {
            segmentos << atual;
            atual.clear();
        }
    }
    if (!atual.isEmpty()) {
        segmentos << atual;
    }
    return segmentos;
}

// The GS1 element strings of ^BC mode D: identifiers in parentheses (spaces and ">8" left out)
// or run together, the check digit of the identifiers that carry one computed by the printer
// (a placeholder in its place is replaced; a missing one added).
QString colchetesModoD(const QString& dados) {
    QString d = dados;
    d.remove(u' ');
    QString colchetes;
    if (d.contains(u'(')) {
        d.replace(QStringLiteral(">8"), QString());
        colchetes = d.replace(u'(', u'[').replace(u')', u']');
    } else {
        colchetes = colchetesGs1(segmentosGs1(d));
    }
    static const QRegularExpression elemento(QStringLiteral("\\[([^\\]]*)\\]([^\\[]*)"));
    QString out;
    for (auto it = elemento.globalMatch(colchetes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString ai = m.captured(1);
        QString valor = m.captured(2);
        const int n = ai == QLatin1String("00")                                               ? 18
                      : ai == QLatin1String("01") || ai == QLatin1String("02")                ? 14
                      : ai.size() == 3 && ai.startsWith(QLatin1String("41")) && ai[2] <= u'7' ? 13
                                                                                              : 0;
        bool digitos = true;
        for (QChar ch : valor) {
            digitos = digitos && ch.isDigit();
        }
        if (n > 0 && digitos && (valor.size() == n || valor.size() == n - 1)) {
            valor = valor.left(n - 1);
            valor += QString::number(digitoGs1(valor));
        }
        out += u'[' + ai + u']' + valor;
    }
    return out.isEmpty() ? colchetes : out;
}

// Code 128 items of GS1 element strings: FNC1 first, and after each element of variable
// length that is not the last.
std::vector<Item128> itensGs1(const QString& colchetes) {
    std::vector<Item128> itens{{true, kFnc1}};
    static const QRegularExpression elemento(QStringLiteral("\\[([^\\]]*)\\]([^\\[]*)"));
    QList<QRegularExpressionMatch> elementos;
    for (auto it = elemento.globalMatch(colchetes); it.hasNext();) {
        elementos << it.next();
    }
    for (qsizetype i = 0; i < elementos.size(); ++i) {
        for (QChar ch : elementos[i].captured(1) + elementos[i].captured(2)) {
            itens.push_back({false, ch.unicode()});
        }
        if (i + 1 < elementos.size() && dadosFixosAi(elementos[i].captured(1)) < 0) {
            itens.push_back({true, kFnc1});
        }
    }
    return itens;
}

}  // namespace velta::label_preview
