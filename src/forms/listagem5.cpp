/*
 * Lays out reports on A4 pages and sends them to an image, a printer, a PDF file or a preview
 * window. Pages are drawn in one coordinate system of 96 pixels per inch, and each output only
 * scales it, so the layout is the same in all of them. paintPage draws the header and footer and
 * leaves the space between to paintBody, which the listing fills with one line per record. For a
 * listing, CriaRelatorio has to run first: it picks the columns and may turn the page to
 * landscape, on which the row and page counts depend.
 */
#include "forms/listagem5.h"

#include "data/query.h"
#include "frame/db_routines.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/display_format.h"
#include "ui/exception_handler.h"
#include "ui/form.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace velta::forms {

namespace {

// 210 mm / 25.4 * 96 is 793.7 and 297 mm gives 1122.5, rounded to 794 and 1123. Landscape uses the
// same two numbers swapped.
constexpr int kPortraitWidth = 794;  // A4 at 96 pixels per inch
constexpr int kPortraitHeight = 1123;
// How far the date and page number move right on a landscape page: the number's box goes from 620
// to 948.
constexpr int kFooterMove = 328;
constexpr int kColumnHeaderHeight = 20;

// Sizes are in pixels because the painter is already scaled to its target; a point size would
// follow the device's resolution and be enlarged twice. The title's 14 points are 14 * 96 / 72 =
// 18.67, hence 19 pixels.
QFont pixelFont(int px, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The print preview with its two commands, print and save as PDF, and its zoom.
class ReportPreview : public ui::Form {
  public:
    // Keeps a reference to the report, which must therefore outlive the dialog; preview meets this
    // by running the dialog modally inside its own call.
    ReportPreview(TF_Relatorio_Default5& report, QWidget* parent) : ui::Form(parent), report_(report) {
        setObjectName(QStringLiteral("F_Preview"));
        setWindowTitle(report.title());
        auto* layout = new QVBoxLayout(this);
        auto* bar = new QHBoxLayout();
        QToolButton* print = addToolButton(bar, "B_Imprime");
        print->setText(TF_Relatorio_Default5::tr("&Imprime"));
        QToolButton* pdf = addToolButton(bar, "B_SalvaPDF");
        pdf->setText(TF_Relatorio_Default5::tr("Salvar &PDF"));
        bar->addSpacing(16);
        zoomOut_ = addToolButton(bar, "B_Reduz");
        zoomOut_->setText(TF_Relatorio_Default5::tr("&Reduzir"));
        zoomOut_->setToolTip(QKeySequence(QKeySequence::ZoomOut).toString(QKeySequence::NativeText));
        zoomLabel_ = new QLabel(this);
        zoomLabel_->setObjectName(QStringLiteral("lblZoom"));
        bar->addWidget(zoomLabel_);
        zoomIn_ = addToolButton(bar, "B_Amplia");
        zoomIn_->setText(TF_Relatorio_Default5::tr("&Ampliar"));
        zoomIn_->setToolTip(QKeySequence(QKeySequence::ZoomIn).toString(QKeySequence::NativeText));
        QToolButton* width = addToolButton(bar, "B_Largura");
        width->setText(TF_Relatorio_Default5::tr("&Largura da página"));
        QToolButton* whole = addToolButton(bar, "B_PaginaInteira");
        whole->setText(TF_Relatorio_Default5::tr("Pá&gina inteira"));
        bar->addStretch(1);
        QToolButton* exit = addToolButton(bar, "B_Sair");
        exit->setText(TF_Relatorio_Default5::tr("&Sair"));
        layout->addLayout(bar);
        printer_.setPageSize(QPageSize(QPageSize::A4));
        printer_.setPageOrientation(report.orientation());
        // Puts the origin at the corner of the paper instead of the printable area, since
        // paintPage adds its own margin.
        printer_.setFullPage(true);
        auto* widget = new QPrintPreviewWidget(&printer_, this);
        widget->setObjectName(QStringLiteral("Preview"));
        layout->addWidget(widget, 1);
        preview_ = widget;
        // The zoom: the page opens whole; the buttons, Ctrl++ / Ctrl+- and Ctrl with the
        // mouse wheel over the page step it within kMinZoom..kMaxZoom; the label shows the scale.
        connect(zoomIn_, &QToolButton::clicked, this, [this] { zoom(true); });
        connect(zoomOut_, &QToolButton::clicked, this, [this] { zoom(false); });
        connect(width, &QToolButton::clicked, this, [this] {
            preview_->fitToWidth();
            showZoom();
        });
        connect(whole, &QToolButton::clicked, this, [this] {
            preview_->fitInView();
            showZoom();
        });
        auto* in = new QShortcut(QKeySequence::ZoomIn, this);
        connect(in, &QShortcut::activated, this, [this] { zoom(true); });
        auto* out = new QShortcut(QKeySequence::ZoomOut, this);
        connect(out, &QShortcut::activated, this, [this] { zoom(false); });
        connect(widget, &QPrintPreviewWidget::previewChanged, this, [this] { showZoom(); });
        // Wheel events over the page arrive at the viewport of the view inside the preview widget,
        // so the filter is installed there. If no such view is found, the buttons and shortcuts
        // still zoom.
        if (auto* view = widget->findChild<QGraphicsView*>()) {
            view->viewport()->installEventFilter(this);
        }
        // The widget asks for its pages through this signal, and they come from the same print
        // that serves paper and PDF.
        connect(widget, &QPrintPreviewWidget::paintRequested, this,
                [this](QPrinter* p) { ui::guarded([&] { report_.print(*p); }); });
        connect(print, &QToolButton::clicked, this, [this] {
            ui::guarded([&] {
                QPrintDialog dialog(&printer_, this);
                if (ui::showModal(&dialog) == QDialog::Accepted) {
                    // print sets A4 and the report's orientation again, so another paper size
                    // chosen in the dialog does not alter the layout.
                    report_.print(printer_);
                }
            });
        });
        connect(pdf, &QToolButton::clicked, this, [this] {
            ui::guarded([&] {
                QFileDialog dialog(this, TF_Relatorio_Default5::tr("Salvar PDF"), QString(),
                                   QStringLiteral("PDF (*.pdf)"));
                dialog.setAcceptMode(QFileDialog::AcceptSave);
                dialog.setDefaultSuffix(QStringLiteral("pdf"));
                if (ui::showModal(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
                    report_.savePdf(dialog.selectedFiles().constFirst());
                }
            });
        });
        connect(exit, &QToolButton::clicked, this, &QDialog::reject);
        resize(900, 700);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            // Only a vertical turn with Ctrl held zooms, and returning true keeps the view from
            // scrolling as well. Other wheel events go on as usual.
            if ((wheel->modifiers() & Qt::ControlModifier) && wheel->angleDelta().y() != 0) {
                zoom(wheel->angleDelta().y() > 0);
                return true;
            }
        }
        return ui::Form::eventFilter(watched, event);
    }

  private:
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 4.0;

    // Multiplies or divides the scale by 1.25, so a step in and a step out cancel each other. The
    // clamp shortens the last step: 3.5 * 1.25 = 4.375 becomes 4.0.
    void zoom(bool in) {
        const double now = preview_->zoomFactor();
        if (in ? now >= kMaxZoom : now <= kMinZoom) {
            return;
        }
        preview_->setZoomFactor(std::clamp(in ? now * kZoomStep : now / kZoomStep, kMinZoom, kMaxZoom));
        showZoom();
    }
    // Reads the scale back from the widget, so the label and buttons are also right after a fit to
    // width or page.
    void showZoom() {
        const double now = preview_->zoomFactor();
        zoomLabel_->setText(QStringLiteral("%1%").arg(qRound(now * 100)));
        zoomIn_->setEnabled(now < kMaxZoom);
        zoomOut_->setEnabled(now > kMinZoom);
    }
    static constexpr double kZoomStep = 1.25;

    TF_Relatorio_Default5& report_;
    QPrinter printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QToolButton* zoomIn_ = nullptr;
    QToolButton* zoomOut_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
};

}  // namespace

// ---- TF_Relatorio_Default5

TF_Relatorio_Default5::TF_Relatorio_Default5() : title_(tr("Título do Relatório")) {}

int TF_Relatorio_Default5::bandWidth() const {
    const int page = orientation_ == QPageLayout::Portrait ? kPortraitWidth : kPortraitHeight;
    return page - 2 * kMargin;
}

int TF_Relatorio_Default5::pageHeight() const {
    return orientation_ == QPageLayout::Portrait ? kPortraitHeight : kPortraitWidth;
}

// The footer shift is added on each call, so this must run only once for a report; CriaRelatorio
// checks the orientation before calling it.
void TF_Relatorio_Default5::turnLandscape() {
    orientation_ = QPageLayout::Landscape;
    footerShift_ += kFooterMove;  // QRLabel5, QRSysData1, QRLabel6 and QRSysData2
}

void TF_Relatorio_Default5::QuickRepBeforePrint() {
    // The tag marks the logo as fetched even when the result is a null image, so later pages and
    // prints do not ask again. While logoEnabled is false the tag stays 0, and a later call can
    // still load it.
    if (logoEnabled && logoTag_ == 0) {
        logoTag_ = 1;
        logo_ = frame::LogotipoEmpresa();  // a null image when the company has none or it cannot be read
    }
}

void TF_Relatorio_Default5::QRBand2BeforePrint() {
    QuickRepBeforePrint();
}

// Draws one page, counted from zero, and changes nothing in the report, so the logo must already
// have been loaded by QuickRepBeforePrint. The save and restore pair gives the painter back with
// the pen and font it came with.
void TF_Relatorio_Default5::paintPage(QPainter& p, int page, const QString& printedAt) const {
    const int left = kMargin;
    const int width = bandWidth();
    const int height = pageHeight();
    p.save();
    p.setPen(Qt::black);
    // Page header (QRBand2).
    if (logoEnabled && !logo_.isNull()) {
        p.drawImage(QRect(left, kMargin, 120, 44), logo_);  // QRImage1, stretched
    }
    p.setFont(pixelFont(19, true));  // QRLabel1, 14 points
    p.drawText(QRect(left, kMargin, width, 44), Qt::AlignRight | Qt::AlignVCenter, title_);
    if (shapesEnabled_) {
        p.drawLine(left, kMargin + headerHeight() - 6, left + width,
                   kMargin + headerHeight() - 6);  // QRShape2
    }
    // Body.
    const int top = kMargin + headerHeight();
    const int bottom = height - kMargin - footerHeight();
    paintBody(p, page, top, bottom);
    // Page footer (QRBand4).
    p.setFont(pixelFont(11));
    if (shapesEnabled_) {
        p.drawLine(left, bottom + 2, left + width, bottom + 2);  // ShapeRodape
    }
    const int y = bottom + 8;
    p.drawText(QRect(left, y, 260, 16), Qt::AlignLeft | Qt::AlignVCenter,
               tr(" VELTA - Sistemas Corporativos"));
    p.drawText(QRect(left + 300 + footerShift_, y, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, tr("Emissão:"));
    p.drawText(QRect(left + 360 + footerShift_, y, 140, 16), Qt::AlignLeft | Qt::AlignVCenter, printedAt);
    p.drawText(QRect(left + 560 + footerShift_, y, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, tr("Página:"));
    p.drawText(QRect(left + 620 + footerShift_, y, 98, 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(page + 1));
    p.restore();
}

// At scale 2 a portrait page becomes an image of 1588 by 2246 pixels, drawn with unchanged layout
// numbers.
QImage TF_Relatorio_Default5::renderPage(int page, double scale) {
    QuickRepBeforePrint();
    const int w = orientation_ == QPageLayout::Portrait ? kPortraitWidth : kPortraitHeight;
    QImage image(static_cast<int>(w * scale), static_cast<int>(pageHeight() * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    paintPage(p, page, QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return image;
}

void TF_Relatorio_Default5::print(QPrinter& printer) {
    QuickRepBeforePrint();
    // The page setup has to come before begin, which starts the first page with it.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation_);
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer)) {
        throw std::runtime_error("Não foi possível iniciar a impressão.");
    }
    const int w = orientation_ == QPageLayout::Portrait ? kPortraitWidth : kPortraitHeight;
    // One factor, taken from the width, serves both axes. On a sheet 9920 device pixels wide it is
    // 9920 / 794, about 12.49.
    const double scale = printer.pageLayout().fullRectPixels(printer.resolution()).width() / double(w);
    p.scale(scale, scale);
    // Taken once, so that all pages of one printing carry the same time.
    const QString printedAt = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        // begin has already started the first page, so newPage is called only between pages and
        // adds no blank sheet.
        if (page > 0) {
            printer.newPage();
        }
        paintPage(p, page, printedAt);
    }
    p.end();
}

// If the file cannot be opened for writing, begin fails and the caller gets the exception thrown
// by print.
void TF_Relatorio_Default5::savePdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    print(printer);
}

void TF_Relatorio_Default5::preview(QWidget* parent) {
    QuickRepBeforePrint();
    ReportPreview dialog(*this, parent);
    ui::showModal(&dialog);
}

// ---- TF_Listagem5

TF_Listagem5::TF_Listagem5() {
    // Leaves out the two lines that paintPage would draw below the header and above the footer.
    shapesEnabled_ = false;
}

// Chooses the columns to print and places them from left to right, 10 pixels apart. columns_ and
// formats_ must grow together, as paintBody pairs them by index. The rows are not copied: the
// report keeps a pointer to the dataset, which has to exist until the last page is painted.
void TF_Listagem5::CriaRelatorio(ui::DBGrid* grid, GridKind kind) {
    columns_.clear();
    formats_.clear();
    dataSet_ = grid != nullptr ? grid->dataSet() : nullptr;
    if (dataSet_ == nullptr) {
        return;
    }
    int rightmost = -9;  // the first item goes at 1
    for (int c = 0; c < grid->columnCount(); ++c) {
        // Hidden columns are dropped for BandedTableView only; other kinds print them, with their
        // defined width or, failing that, 64.
        if (kind == GridKind::BandedTableView && !grid->columnVisible(c)) {
            continue;
        }
        const ui::GridColumn& gc = grid->column(c);
        Column col;
        col.caption = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        col.fieldName = gc.fieldName;
        col.width = grid->columnVisible(c) ? grid->columnWidth(c) : (gc.width > 0 ? gc.width : 64);
        // The first column starts at -9 + 10 = 1; if it is 100 wide it ends at 101, and the next
        // starts at 111.
        col.left = rightmost + 10;
        const data::Field* f = grid->model()->fieldOf(c);
        if (f != nullptr) {
            const bool numeric = ui::isNumericKind(f->kind());
            const bool textOrDate =
                f->kind() == data::FieldKind::Text || f->kind() == data::FieldKind::LongText ||
                f->kind() == data::FieldKind::DateTime || f->kind() == data::FieldKind::Date;
            col.rightAligned = numeric || (kind != GridKind::Grid && textOrDate);
        }
        // The first column that overflows a portrait page turns the report to landscape. The band
        // is wider after that, so the same test is repeated below; columns already placed keep
        // their positions.
        if (col.left + col.width > bandWidth() && orientation() == QPageLayout::Portrait) {
            turnLandscape();
        }
        // A skipped column leaves rightmost as it was, so a narrower one after it can still take
        // the space.
        if (col.left + col.width > bandWidth()) {
            continue;  // does not fit even on a landscape page: not printed
        }
        columns_.push_back(col);
        formats_.push_back(gc.displayFormat.isEmpty() && f != nullptr ? f->displayFormat : gc.displayFormat);
        rightmost = col.left + col.width;
    }
}

int TF_Listagem5::rowsPerPage() const {
    const int body = pageHeight() - 2 * kMargin - headerHeight() - footerHeight() - kColumnHeaderHeight;
    // At least one row, even if the margins and bands leave no room, because pageCount divides by
    // this number.
    return std::max(1, body / kRowHeight);
}

int TF_Listagem5::pageCount() const {
    const int rows = dataSet_ != nullptr && dataSet_->isActive() ? dataSet_->recordCount() : 0;
    // Rounds up: with 20 rows to a page, 41 records give (41 + 19) / 20 = 3 pages. An empty or
    // closed dataset still gives one page, which shows just the headings.
    return std::max(1, (rows + rowsPerPage() - 1) / rowsPerPage());
}

void TF_Listagem5::paintBody(QPainter& p, int page, int top, int /*bottom*/) const {
    const int left = kMargin;
    p.setFont(pixelFont(11, true));
    for (const Column& c : columns_) {
        p.drawText(QRect(left + c.left, top, c.width, kColumnHeaderHeight),
                   (c.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, c.caption);
    }
    if (dataSet_ == nullptr || !dataSet_->isActive()) {
        return;
    }
    p.setFont(pixelFont(11));
    const int first = page * rowsPerPage();
    // With 20 rows to a page and 41 records, page 2 runs from row 40 up to min(41, 60) = 41, a
    // single row.
    const int last = std::min(dataSet_->recordCount(), first + rowsPerPage());
    int y = top + kColumnHeaderHeight;
    for (int row = first; row < last; ++row, y += kRowHeight) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const Column& c = columns_[i];
            // Looked up by name when painting; if the dataset no longer has the field, the cells
            // stay blank under their heading and the other columns keep their places.
            const data::Field* f = dataSet_->findField(c.fieldName);
            if (f == nullptr) {
                continue;
            }
            const QString text = ui::formatValue(dataSet_->valueAt(row, f->index()), f->kind(), formats_[i]);
            p.drawText(QRect(left + c.left, y, c.width, kRowHeight),
                       (c.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
        }
    }
}

}  // namespace velta::forms
