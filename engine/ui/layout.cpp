/*
 * Places a grid's children in cells and sizes rects to their content. GridSize settles the columns
 * and rows, CellCenter turns an index into a position with them, and Arrange writes the results to
 * the children's rect transforms. PreferredSize uses the same count to report the grid's extent,
 * which is what ContentSizeFitter asks of the first size source it finds. Both components only
 * write layout inputs such as sizeDelta, so the rects themselves change at the next placement.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace engine::ui {

PINFOLD_COMPONENT(GridLayout);
PINFOLD_COMPONENT(ContentSizeFitter);

namespace {
// Must skip the same children as Arrange, or the cell indices there would not match the count.
int ActiveChildren(const SceneObject& o) {
  int n = 0;
  for (Transform* c : o.transform.Children())
    if (c->Owner().ActiveSelf() && !c->Owner().IsDestroying()) ++n;
  return n;
}
}  // namespace

void GridLayout::GridSize(int count, float width, float height, int& columns, int& rows) const {
  count = std::max(count, 0);
  auto fits = [](float space, float cell, float gap) {
    // n cells need n - 1 gaps, so one gap is added to the space before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330/110 = 3. The small addition stops rounding from losing
    // an exact fit, and at least one cell is always reported.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / std::max(cell + gap, 1e-3f))));
  };
  // Used as a divisor, so it is kept at 1 or more.
  int k = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = k;
    // Division rounded up: 7 children in 3 columns give 9/3 = 3 rows.
    rows = std::max(1, (count + k - 1) / k);
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = k;
    columns = std::max(1, (count + k - 1) / k);
  } else if (startAxis == GridAxis::Horizontal) {
    // A flexible grid fits cells along its start axis and lets the other axis grow as needed, even
    // past the rect.
    columns = fits(width - padding.left - padding.right, cellSize.x, spacing.x);
    rows = std::max(1, (count + columns - 1) / columns);
  } else {
    rows = fits(height - padding.top - padding.bottom, cellSize.y, spacing.y);
    columns = std::max(1, (count + rows - 1) / rows);
  }
}

Vec2 GridLayout::CellCenter(int index, int count, Vec2 rectSize) const {
  count = std::max(count, 1);
  int columns = 1, rows = 1;
  GridSize(count, rectSize.x, rectSize.y, columns, rows);
  // The cells actually used decide how the block is aligned and where reversed corners start.
  int usedX = 1, usedY = 1, x = 0, y = 0;
  if (startAxis == GridAxis::Horizontal) {
    usedX = std::clamp(columns, 1, count);
    usedY = std::clamp(rows, 1, (count + columns - 1) / columns);
    // With 3 columns, index 3 is x 0, y 1: the first cell of the second row.
    x = index % columns;
    y = index / columns;
  } else {
    usedY = std::clamp(rows, 1, count);
    usedX = std::clamp(columns, 1, (count + rows - 1) / rows);
    y = index % rows;
    x = index / rows;
  }
  // Mirrors within the used cells, not the allowed ones. With 3 used columns x 0 becomes 2, so a
  // part-filled last row begins at the right.
  if (startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight) x = usedX - 1 - x;
  if (startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight) y = usedY - 1 - y;
  float blockW = usedX * cellSize.x + (usedX - 1) * spacing.x;
  float blockH = usedY * cellSize.y + (usedY - 1) * spacing.y;
  float availableW = rectSize.x - padding.left - padding.right;
  float availableH = rectSize.y - padding.top - padding.bottom;
  // Free space is shared by the anchor. It is negative when the block is too large, and centred or
  // right-aligned blocks then stick out to the left.
  float left = padding.left + (availableW - blockW) * AnchorX(childAlignment) + x * (cellSize.x + spacing.x);
  float top = padding.top + (availableH - blockH) * AnchorYFromTop(childAlignment) + y * (cellSize.y + spacing.y);
  // top was measured downwards, while rects count up from the bottom.
  return {left + cellSize.x * 0.5f, rectSize.y - (top + cellSize.y * 0.5f)};
}

void GridLayout::Arrange(RectTransform& self) {
  int count = ActiveChildren(gameObject());
  // Reads the size from the last placement, so this rect should be placed before its children are
  // arranged.
  Vec2 size = self.rect().Size();
  int i = 0;
  for (Transform* c : gameObject().transform.Children()) {
    SceneObject& child = c->Owner();
    if (!child.ActiveSelf() || child.IsDestroying()) continue;
    RectTransform* rt = RectTransform::Of(child);
    // Both anchors at the parent's bottom-left make anchoredPosition count from the same corner as
    // CellCenter.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = cellSize;
    Vec2 centre = CellCenter(i++, count, size);
    // Shifts from the cell's centre to the child's pivot: pivot x 0 in a cell of 100 moves 50
    // left, so any pivot fills the cell.
    rt->anchoredPosition = {centre.x + (rt->pivot.x - 0.5f) * cellSize.x, centre.y + (rt->pivot.y - 0.5f) * cellSize.y};
  }
}

Vec2 GridLayout::PreferredSize(float width) {
  int count = ActiveChildren(gameObject());
  int columns = 1, rows = 1;
  // Only the width is known here, so a flexible vertical grid is measured with no height and
  // normally comes out as one row.
  GridSize(count, width, 0, columns, rows);
  // GridSize reports at least one row and column, so an empty grid is handled apart and keeps just
  // its padding.
  if (count == 0) return {padding.left + padding.right, padding.top + padding.bottom};
  // Room for 5 columns with 2 children counts as 2, so a fitter does not reserve empty cells.
  if (startAxis == GridAxis::Horizontal) columns = std::min(columns, count);
  else rows = std::min(rows, count);
  return {padding.left + padding.right + columns * cellSize.x + (columns - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y};
}

bool ContentSizeFitter::Fit(RectTransform& self) {
  PreferredSizeSource* source = nullptr;
  for (auto& c : gameObject().Components())
    if ((source = dynamic_cast<PreferredSizeSource*>(c.get()))) break;
  if (!source) return false;
  UiRect r = self.rect();
  Vec2 preferred = source->PreferredSize(r.w);
  Vec2 delta = self.sizeDelta;
  // The rect's width less sizeDelta is the anchors' span, which must be taken off. Preferred 300,
  // width 250 and delta 50 mean a span of 200 and a new delta of 100.
  if (horizontalFit == FitMode::PreferredSize) delta.x = preferred.x - (r.w - self.sizeDelta.x);
  if (verticalFit == FitMode::PreferredSize) delta.y = preferred.y - (r.h - self.sizeDelta.y);
  // Ignoring tiny differences lets repeated fitting settle instead of reporting changes from
  // rounding.
  if (std::fabs(delta.x - self.sizeDelta.x) < 1e-4f && std::fabs(delta.y - self.sizeDelta.y) < 1e-4f) return false;
  self.sizeDelta = delta;
  return true;
}

}  // namespace engine::ui
