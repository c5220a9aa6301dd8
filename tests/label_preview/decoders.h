#pragma once
// Independent readers of the rendered labels: zbar for the linear symbols and QR, libdmtx for
// Data Matrix. They see only the picture.

#include <QImage>
#include <QString>
#include <QStringList>

namespace velta::test {

struct Lido {
    QString tipo;   // zbar's symbol name ("CODE-128", "EAN-13", "QR-Code"...) or "DataMatrix"
    QString dados;  // as read; GS1 separators as "\x1d"
};

// Every symbol zbar finds in the picture.
QList<Lido> lerZbar(const QImage& imagem);
// The Data Matrix symbols libdmtx finds.
QList<Lido> lerDataMatrix(const QImage& imagem);

}  // namespace velta::test
