#pragma once
// The report base (company logo, title, standard page header and footer) and the generic
// listing that prints whatever grid a browse screen shows. Reports are laid out in report
// coordinates at 100 % zoom, where the A4 portrait page is 794 pixels wide, and painted on
// any device: the print preview, a printer, a PDF file or an image.

#include <QCoreApplication>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace velta::data {
class Query;
}
namespace velta::ui {
class DBGrid;
}

namespace velta::forms {

class TF_Relatorio_Default5 {
    Q_DECLARE_TR_FUNCTIONS(velta::forms::TF_Relatorio_Default5)

  public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5() = default;

    void setTitle(const QString& title) { title_ = title; }  // QRLabel1
    const QString& title() const { return title_; }

    QPageLayout::Orientation orientation() const { return orientation_; }
    // Width of the bands between the margins, in report pixels.
    int bandWidth() const;
    int pageHeight() const;
    // How far the date and page number of the footer were moved right (0 or 328).
    int footerShift() const { return footerShift_; }

    // The logo, loaded at most once per report (QuickRepBeforePrint, QRBand2BeforePrint).
    void QuickRepBeforePrint();
    void QRBand2BeforePrint();
    bool logoEnabled = true;  // QRImage1 enabled
    const QImage& logo() const { return logo_; }

    // Pages and painting.
    virtual int pageCount() const { return 1; }
    void paintPage(QPainter& painter, int page, const QString& printedAt) const;
    QImage renderPage(int page, double scale = 1.0);
    void print(QPrinter& printer);
    void savePdf(const QString& path);
    // The print preview (prints and saves PDF), shown modally through the dialog service.
    void preview(QWidget* parent);

  protected:
    virtual void paintBody(QPainter& painter, int page, int top, int bottom) const = 0;
    void turnLandscape();
    static constexpr int kMargin = 38;  // 10 mm
    bool shapesEnabled_ = true;         // QRShape2 and ShapeRodape
    int headerHeight() const { return 56; }
    int footerHeight() const { return 30; }

  private:
    QString title_;
    QImage logo_;
    int logoTag_ = 0;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    int footerShift_ = 0;
};

class TF_Listagem5 : public TF_Relatorio_Default5 {
  public:
    enum class GridKind { Grid, TableView, BandedTableView };

    struct Column {
        QString caption;
        QString fieldName;
        int left = 0;
        int width = 0;
        bool rightAligned = false;
    };

    TF_Listagem5();

    // Builds the columns from a grid: every column of a grid or table view, only the visible
    // ones of a banded view. A column ending beyond the band turns a portrait page to
    // landscape; one that still does not fit is left out.
    void CriaRelatorio(ui::DBGrid* grid, GridKind kind);

    const std::vector<Column>& columns() const { return columns_; }
    data::Query* dataSet() const { return dataSet_; }
    int rowsPerPage() const;
    int pageCount() const override;

  protected:
    void paintBody(QPainter& painter, int page, int top, int bottom) const override;

  private:
    std::vector<Column> columns_;
    std::vector<QString> formats_;
    data::Query* dataSet_ = nullptr;
    static constexpr int kRowHeight = 17;
};

}  // namespace velta::forms
