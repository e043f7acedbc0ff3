#include "wardrobe/PanelLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// ceil(items / perPage) in reals, as the arrows count pages.
int pageCount(int items, int perPage) {
    return int(std::ceil(double(items) / double(perPage)));
}

// How many items of `size` fit into `space` (before clamping; a size of 0, as a missing
// picture measures, is taken as 1 unit), and how many one page then shows: the fit, the
// items and the asked count, whichever is least, and at least 1.
int perPage(float space, float size, int items, int asked, int& fitBeforeClamp) {
    fitBeforeClamp = int(std::floor(space / std::max(size, 1.0f)));
    return std::max(1, std::min(fitBeforeClamp, std::min(items, asked)));
}
} // namespace

ColumnLayout layOutColumn(const ColumnMeasures& m) {
    ColumnLayout out;
    out.SubPanel_ObjectHeight = m.thumbHeight * m.thumbScaleY;
    out.SubPanelHeight = m.panelHeight * m.panelScaleY;
    out.SubPanel_TotalItemCanAdjust =
        perPage(out.SubPanelHeight, out.SubPanel_ObjectHeight, m.items, m.atATimeVisible, out.fitBeforeClamp);
    int v = out.SubPanel_TotalItemCanAdjust;
    out.isPagingNeeded = v < m.items ? 1 : 0;
    out.gapBeforePadding = out.SubPanelHeight / float(v + 1);
    out.CountMainPanelHieghtRefAnchorPoint = float(int(out.SubPanelHeight * m.panelAnchorY));
    out.StartPosOfObject = m.panelY - out.CountMainPanelHieghtRefAnchorPoint;
    out.Subpadding = int((out.SubPanelHeight - out.SubPanel_ObjectHeight * float(v)) / float(v + 1));
    out.GapBetweenTwoItem = out.SubPanel_ObjectHeight / 2 + float(out.Subpadding);
    out.slotX = m.panelWidth / 2 + 20 * m.posx;
    float y = out.SubPanelHeight - out.GapBetweenTwoItem;
    for (int slot = 0; slot < v; ++slot) {
        out.slotY.push_back(y);
        y -= out.SubPanel_ObjectHeight + float(out.Subpadding);
    }
    out.pages = pageCount(m.items, v);
    return out;
}

StripLayout layOutStrip(const StripMeasures& m) {
    StripLayout out;
    out.ObjectHeight = m.buttonWidth * m.buttonScaleX;
    out.MainPanelHeight = m.stripWidth * m.stripScaleX;
    out.TotalItemCanAdjust =
        perPage(out.MainPanelHeight, out.ObjectHeight, m.categories, m.atATimeVisible, out.fitBeforeClamp);
    int n = out.TotalItemCanAdjust;
    out.isMainPagingNeeded = n < m.categories ? 1 : 0;
    out.gapBeforeRaise = out.MainPanelHeight / float(n + 1);
    float gap = std::max(out.gapBeforeRaise, out.ObjectHeight);
    out.CountMainPanelHieghtRefAnchorPoint = float(int(out.MainPanelHeight * m.stripAnchorX));
    out.StartPosOfObject = m.stripX - out.CountMainPanelHieghtRefAnchorPoint;
    // NOTE: the strip's padding takes off the gap, where the column's takes off the item size;
    // the fixed slots below hide the difference for the first seven buttons.
    out.padding = int((out.MainPanelHeight - gap * float(n)) / float(n + 1));
    out.GapBetweenTwoItem = out.ObjectHeight / 2 + float(out.padding);

    float y = m.stripY - 50 * m.posy;
    float x = out.GapBetweenTwoItem;
    for (int c = 0; c < m.categories; ++c) {
        if (c % n == 0) x = out.GapBetweenTwoItem;
        out.places.emplace_back(x, y);
        x += out.ObjectHeight + float(out.padding);
    }
    float middle = m.windowWidth / 2;
    float d = float(int(m.windowWidth / 2 / 3));
    for (int c = 0; c < std::min(m.categories, kFixedSlots); ++c) {
        float slotX = c == kFixedSlots - 1 ? middle : (c % 2 == 0 ? middle - d : middle + d);
        out.places[std::size_t(c)].x = slotX;
    }
    out.pages = pageCount(m.categories, n);
    return out;
}
