/*
 * Writes the labels of an already rendered program to disk, either as one PDF or as a series of
 * PNG pictures. Both writers refuse a program without labels and return false on failure, with a
 * message in erro when the caller passed one. The PDF writer looks at all the pictures before it
 * opens its file, while the PNG writer converts and saves one label at a time, so a failure
 * part-way leaves the earlier pictures on disk.
 */
#include "label_preview/arquivos_etiqueta.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace velta::label_preview {

bool salvarPdf(const ProgramaRenderizado& programa, const QString& caminho, QString* erro) {
    if (programa.etiquetas.empty()) {
        if (erro) {
            *erro = QStringLiteral("O programa não tem etiquetas (^XA...^XZ).");
        }
        return false;
    }
    // A label without a picture (memory ran out drawing it) stops the file before it is begun.
    for (std::size_t i = 0; i < programa.etiquetas.size(); ++i) {
        if (programa.etiquetas[i].imagem.isNull()) {
            if (erro) {
                *erro = QStringLiteral("Memória insuficiente para gravar a etiqueta %1 em \"").arg(i + 1) +
                        caminho + u'"';
            }
            return false;
        }
    }
    QPdfWriter pdf(caminho);
    pdf.setCreator(QStringLiteral("Velta"));
    pdf.setTitle(QFileInfo(caminho).completeBaseName());
    QPainter p;
    bool primeira = true;
    for (const EtiquetaRenderizada& e : programa.etiquetas) {
        const QPageSize tamanho(QSizeF(e.larguraMm(), e.comprimentoMm()), QPageSize::Millimeter, QString(),
                                QPageSize::ExactMatch);
        // Page layout has to be set before the page exists: before begin for the first label and
        // before newPage for the others, since Qt applies a new size to the next page.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(tamanho);
        // Dots per millimetre to dots per inch: 8 gives 203.2, rounded to 203.
        pdf.setResolution(static_cast<int>(std::lround(e.pontosPorMm * 25.4)));
        if (primeira) {
            if (!p.begin(&pdf)) {
                if (erro) {
                    *erro = QStringLiteral("Não foi possível gravar o arquivo \"") + caminho + u'"';
                }
                return false;
            }
            primeira = false;
        } else {
            pdf.newPage();
        }
        // The page measured in device dots may differ from the picture by a rounded dot, so the
        // picture is stretched to fill it.
        const QRectF pagina(0, 0, pdf.width(), pdf.height());
        p.drawImage(pagina, e.imagem);
    }
    p.end();
    if (!QFileInfo::exists(caminho)) {
        if (erro) {
            *erro = QStringLiteral("Não foi possível gravar o arquivo \"") + caminho + u'"';
        }
        return false;
    }
    return true;
}

bool salvarPng(const ProgramaRenderizado& programa, const QString& caminho, QString* erro,
               QStringList* gravados) {
    if (programa.etiquetas.empty()) {
        if (erro) {
            *erro = QStringLiteral("O programa não tem etiquetas (^XA...^XZ).");
        }
        return false;
    }
    const QFileInfo info(caminho);
    for (std::size_t i = 0; i < programa.etiquetas.size(); ++i) {
        const EtiquetaRenderizada& e = programa.etiquetas[i];
        // The first label keeps the path as given. For "lote.a.png" the second becomes
        // "lote.a-2.png", since completeBaseName cuts only the last suffix; a path without a
        // suffix gets "png" from the second label on.
        const QString nome = i == 0 ? caminho
                                    : info.path() + u'/' + info.completeBaseName() +
                                          QStringLiteral("-%1.").arg(i + 1) +
                                          (info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix());
        // A null picture converts to a null one, so this one test covers both a label that was
        // never drawn and a conversion that ran out of memory.
        QImage img = e.imagem.convertToFormat(QImage::Format_Grayscale8);
        if (img.isNull()) {
            if (erro) {
                *erro = QStringLiteral("Memória insuficiente para gravar a etiqueta %1 em \"").arg(i + 1) +
                        nome + u'"';
            }
            return false;
        }
        // PNG stores its resolution per metre: 8 dots per millimetre become 8000.
        const int ppm = e.pontosPorMm * 1000;
        img.setDotsPerMeterX(ppm);
        img.setDotsPerMeterY(ppm);
        if (!img.save(nome, "PNG")) {
            if (erro) {
                *erro = QStringLiteral("Não foi possível gravar o arquivo \"") + nome + u'"';
            }
            return false;
        }
        // Appended only after a successful save, so on failure the list still names the files
        // already written.
        if (gravados) {
            gravados->append(nome);
        }
    }
    return true;
}
}  // namespace velta::label_preview
