// Template expansion over any template and any column value, and the hexadecimal UTF-16 decoder
// over any text: neither crashes. A template the engine refuses (a value placed outside field
// data) ends with its LayoutError, which is the refusal, not a fault.

#include "frame/shared_routines.h"
#include "fuzz_input.h"
#include "labels/layout_zpl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString modelo;
    QString valor;
    velta::fuzz::split(data, size, modelo, valor);
    const QList<QPair<QString, QString>> colunas{{QStringLiteral("PRODUTO"), valor},
                                                 {QStringLiteral("PESO"), valor.left(8)}};
    try {
        (void)velta::labels::expandirTemplate(modelo, colunas);
    } catch (const velta::labels::LayoutError&) {
    }
    (void)velta::frame::HexParaString(modelo);
    return 0;
}
