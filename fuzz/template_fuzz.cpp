// Template expansion over any template and any column value, and the hexadecimal UTF-16 decoder
// over any text: neither crashes.

#include "frame/shared_routines.h"
#include "fuzz_input.h"
#include "labels/layout_zpl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString modelo;
    QString valor;
    velta::fuzz::split(data, size, modelo, valor);
    const QList<QPair<QString, QString>> colunas{{QStringLiteral("PRODUTO"), valor},
                                                 {QStringLiteral("PESO"), valor.left(8)}};
    (void)velta::labels::expandirTemplate(modelo, colunas);
    (void)velta::frame::HexParaString(modelo);
    return 0;
}
