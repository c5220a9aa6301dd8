/*
 * Turns a picture into the list of symbols a barcode library can read in it. Both readers convert
 * to 8-bit grey, pack the rows into one buffer and give that buffer to a C library, which reads
 * from it without owning it, so the buffer must outlive the library's image. An empty list means
 * nothing was decoded.
 */
#include "label_preview/decoders.h"

#include <dmtx.h>
#include <zbar.h>

#include <memory>

namespace velta::test {
using namespace zbar;

QList<Lido> lerZbar(const QImage& imagem) {
    const QImage g = imagem.convertToFormat(QImage::Format_Grayscale8);
    QByteArray buf;
    buf.reserve(g.width() * g.height());
    for (int y = 0; y < g.height(); ++y) {
        // Rows are copied one by one because QImage pads each scan line to four bytes: a width of
        // 401 takes 404 bytes, and zbar expects exactly width times height.
        buf.append(reinterpret_cast<const char*>(g.constScanLine(y)), g.width());
    }
    std::unique_ptr<zbar_image_scanner_t, void (*)(zbar_image_scanner_t*)> sc(zbar_image_scanner_create(),
                                                                              zbar_image_scanner_destroy);
    zbar_image_scanner_set_config(sc.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    std::unique_ptr<zbar_image_t, void (*)(zbar_image_t*)> img(zbar_image_create(), zbar_image_destroy);
    zbar_image_set_format(img.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(img.get(), static_cast<unsigned>(g.width()), static_cast<unsigned>(g.height()));
    zbar_image_set_data(img.get(), buf.constData(), static_cast<unsigned long>(buf.size()), nullptr);
    QList<Lido> out;
    // Zero means no symbol and a negative value an error; both give an empty list.
    if (zbar_scan_image(sc.get(), img.get()) <= 0) {
        return out;
    }
    for (const zbar_symbol_t* s = zbar_image_first_symbol(img.get()); s; s = zbar_symbol_next(s)) {
        out.append(
            {QString::fromLatin1(zbar_get_symbol_name(zbar_symbol_get_type(s))),
             QString::fromUtf8(zbar_symbol_get_data(s), static_cast<int>(zbar_symbol_get_data_length(s)))});
    }
    return out;
}

QList<Lido> lerDataMatrix(const QImage& imagem) {
    QImage g = imagem.convertToFormat(QImage::Format_Grayscale8);
    QByteArray buf;
    for (int y = 0; y < g.height(); ++y) {
        buf.append(reinterpret_cast<const char*>(g.constScanLine(y)), g.width());
    }
    QList<Lido> out;
    DmtxImage* img =
        dmtxImageCreate(reinterpret_cast<unsigned char*>(buf.data()), g.width(), g.height(), DmtxPack8bppK);
    DmtxDecode* dec = dmtxDecodeCreate(img, 1);
    // One deadline of 5000 ms covers the whole search, not each region, so a picture without a
    // symbol cannot hold up the test.
    DmtxTime limite = dmtxTimeAdd(dmtxTimeNow(), 5000);
    while (DmtxRegion* reg = dmtxRegionFindNext(dec, &limite)) {
        if (DmtxMessage* msg = dmtxDecodeMatrixRegion(dec, reg, DmtxUndefined)) {
            out.append(
                {QStringLiteral("DataMatrix"), QString::fromLatin1(reinterpret_cast<const char*>(msg->output),
                                                                   static_cast<int>(msg->outputIdx))});
            dmtxMessageDestroy(&msg);
        }
        dmtxRegionDestroy(&reg);
    }
    dmtxDecodeDestroy(&dec);
    dmtxImageDestroy(&img);
    return out;
}

}  // namespace velta::test
