/*
 * Runs GS1 element strings through libzint's encoder and turns its messages into short lines in
 * the preview's words. verificarGs1 cuts the bracketed text into elements, has validar encode each
 * one alone and passes a failure to traduzir; the whole text is encoded only when no single
 * element failed. No picture comes of it: just the result code and the error text of the encoding
 * are used.
 */
#include "label_preview/gs1_check.h"

#include <QRegularExpression>

#include <zint.h>

#include <memory>

namespace velta::label_preview {

namespace {

// libzint's verdict on element strings; empty when they pass.
QString validar(const QByteArray& colchetes) {
    // ZBarcode_Delete as the deleter frees the symbol on every return path. A failed allocation
    // comes back as a message, so it is listed as a problem and not taken for a pass.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> z(ZBarcode_Create(), ZBarcode_Delete);
    if (!z) {
        return QStringLiteral("sem memória para a verificação");
    }
    z->symbology = BARCODE_GS1_128;
    z->input_mode = GS1_MODE;
    const int r = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(colchetes.constData()),
                                  static_cast<int>(colchetes.size()));
    // Warnings carry the GS1 faults (check digits, dates); errors the structural ones (unknown
    // identifiers, lengths). Too long for one linear symbol is not a GS1 fault.
    if (r == 0 || r == ZINT_ERROR_TOO_LONG) {
        return {};
    }
    return QString::fromLatin1(z->errtxt);
}

// libzint's message in the preview's words, the identifier first.
QString traduzir(const QString& ai, const QString& dados, const QString& msg) {
    // These patterns follow libzint's English wording. A message none of them matches still
    // reaches the caller, untranslated and without its numbered prefix.
    static const QRegularExpression soma(QStringLiteral("Bad checksum '(.)', expected '(.)'"));
    static const QRegularExpression data(QStringLiteral("Invalid (day|month|year)"));
    static const QRegularExpression tamanho(QStringLiteral("Invalid data length"));
    static const QRegularExpression aiInvalido(QStringLiteral("Invalid AI"));
    static const QRegularExpression caractere(
        QStringLiteral("(?:Invalid CSET \\d+|Non-numeric) character '(.)'"));
    static const QRegularExpression prefixo(QStringLiteral("^(?:Warning|Error) \\d+: "));
    const QString p = u'(' + ai + QStringLiteral(") ");
    QRegularExpressionMatch m = soma.match(msg);
    if (m.hasMatch()) {
        return p + QStringLiteral("dígito verificador inválido: %1, o certo é %2")
                       .arg(m.captured(1), m.captured(2));
    }
    if (data.match(msg).hasMatch()) {
        return p + QStringLiteral("data inexistente ") + dados;
    }
    if (tamanho.match(msg).hasMatch()) {
        return p + QStringLiteral("comprimento inválido: \"") + dados + u'"';
    }
    if (aiInvalido.match(msg).hasMatch()) {
        return p + QStringLiteral("identificador de aplicação desconhecido");
    }
    m = caractere.match(msg);
    if (m.hasMatch()) {
        return p + QStringLiteral("caractere inválido '") + m.captured(1) + u'\'';
    }
    return p + QString(msg).remove(prefixo);
}

}  // namespace

QStringList verificarGs1(const QString& colchetes) {
    QStringList problemas;
    // An element's data runs to the next '[': "[01]07891234567895[10]L1" gives 01 with
    // 07891234567895, then 10 with L1.
    static const QRegularExpression elemento(QStringLiteral("\\[([^\\]]*)\\]([^\\[]*)"));
    for (auto it = elemento.globalMatch(colchetes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString msg = validar(m.captured(0).toLatin1());
        if (!msg.isEmpty()) {
            problemas << traduzir(m.captured(1), m.captured(2), msg);
        }
    }
    // Skipped when an element already failed, since the whole string would only repeat that fault.
    if (problemas.isEmpty()) {
        // What only the whole shows (no identifier at all, say).
        const QString msg = validar(colchetes.toLatin1());
        if (!msg.isEmpty()) {
            problemas << QString(msg).remove(QRegularExpression(QStringLiteral("^(?:Warning|Error) \\d+: ")));
        }
    }
    return problemas;
}

}  // namespace velta::label_preview
