#include "label_preview/simbolo.h"

#include <zint.h>

#include <memory>

namespace velta::label_preview {

Simbolo codificar(int simbologia, const QByteArray& dados, int modoEntrada, int opcao1, int opcao2,
                  int opcao3) {
    Simbolo s;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> z(ZBarcode_Create(), ZBarcode_Delete);
    if (!z) {
        s.erro = QStringLiteral("sem memória");
        return s;
    }
    z->symbology = simbologia;
    z->input_mode = modoEntrada;
    z->option_1 = opcao1;
    z->option_2 = opcao2;
    z->option_3 = opcao3;
    const int r = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                                  static_cast<int>(dados.size()));
    if (r >= ZINT_ERROR) {
        s.erro = QString::fromLatin1(z->errtxt);
        return s;
    }
    s.linhas = z->rows;
    s.colunas = z->width;
    s.modulos.resize(static_cast<std::size_t>(s.linhas * s.colunas));
    for (int l = 0; l < s.linhas; ++l) {
        for (int c = 0; c < s.colunas; ++c) {
            s.modulos[static_cast<std::size_t>(l * s.colunas + c)] =
                (z->encoded_data[l][c >> 3] >> (c & 7)) & 1;
        }
    }
    s.texto = QString::fromUtf8(reinterpret_cast<const char*>(z->text));
    return s;
}
}  // namespace velta::label_preview
