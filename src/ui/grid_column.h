#pragma once
// One column of a data-aware grid: the field it shows and how.

#include "data/variant.h"

#include <QColor>
#include <QString>

#include <functional>
#include <limits>

namespace velta::ui {

struct GridColumn {
    enum class Footer { None, Count, Sum };

    QString fieldName;
    QString caption;        // empty: the field's display label, else its name
    int width = 0;          // pixels; 0: from the field's display width
    QString displayFormat;  // empty: the field's own
    QString band;           // banded views: the band this column sits under
    bool visible = true;
    // Typing into the column's cells (a grid that edits, DBGrid::setEditing): never when read-only.
    bool readOnly = false;
    // Numbers typed into the column: beyond its field's own type, what the screen can carry
    // (ui::parseForField).
    bool wholeNumbers = false;
    double maximum = std::numeric_limits<double>::infinity();
    bool checkBox = false;  // 0/1 field shown and toggled as a check box
    bool colour = false;    // integer field holding a colour (0x00BBGGRR), shown as the cell's colour
    // A lookup column: the cell shows the text this gives for the field's value (the description
    // of a list's row with that key) instead of the value itself.
    std::function<QString(const data::Variant&)> lookup;
    bool group = false;  // rows are grouped by this column's value, groups expanded; the column is hidden
    int alignment = 0;   // Qt::Alignment; 0: numbers right, the rest left
    // The column's own style on record rows (group rows keep theirs). A row colouring's
    // background, where it gives one, takes precedence over the column's.
    QColor background;  // invalid: the view's default
    bool bold = false;
    Footer footer = Footer::None;
    QString footerFormat;  // number format of the footer ("Total:,0")

    static GridColumn of(const QString& field, const QString& caption = {}, int width = 0) {
        GridColumn c;
        c.fieldName = field;
        c.caption = caption;
        c.width = width;
        return c;
    }
};

// Colour of a whole row (text, background); an invalid colour keeps the default.
struct RowColours {
    QColor text;
    QColor background;
};
using RowColouring = std::function<RowColours(int row)>;

}  // namespace velta::ui
