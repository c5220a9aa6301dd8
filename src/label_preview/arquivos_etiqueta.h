#pragma once
// The painters of files: a program's labels as PDF pages or PNG pictures.

#include "label_preview/modelo_etiqueta.h"

#include <QString>
#include <QStringList>

namespace velta::label_preview {

// One PDF page per label, each the label's width and length in millimetres, the picture at
// the printer's dots. False (erro set) when the file cannot be written or memory runs out.
bool salvarPdf(const ProgramaRenderizado& programa, const QString& caminho, QString* erro = nullptr);
// The labels as PNG: one file at caminho for one label; for more, "name-2.png" and so on after
// the first. The image carries the printer's resolution. False (erro set) on a write failure.
// gravados receives each file written, in order.
bool salvarPng(const ProgramaRenderizado& programa, const QString& caminho, QString* erro = nullptr,
               QStringList* gravados = nullptr);

}  // namespace velta::label_preview
