#pragma once
// The data of a graphic field (^GF) or a stored graphic (~DG) in any of its forms (ASCII hex with
// the printer's compression, binary, :Z64: and :B64:) turned into a one-bit picture, within the
// graphics bytes a program may still decode.

#include <QChar>
#include <QImage>
#include <QString>

namespace velta::label_preview {

inline constexpr int kMaxBytesGrafico = 4 << 20;  // one ^GF or ~DG

// An empty picture and a reason (motivo) when unreadable; aviso when some data was cut.
// restante: the graphics bytes the program may still decode, less what this one took.
QImage graficoDe(QChar formato, int totalBytes, int bytesLinha, const QString& dados, QString& motivo,
                 qint64& restante, QString& aviso);

// A stored graphic's name as the printer files it: device letter dropped, ".GRF" by default.
QString nomeGrafico(QString nome);

}  // namespace velta::label_preview
