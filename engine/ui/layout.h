#pragma once
// Automatic layout: a grid that places its active children in cells, and a
// fitter that sizes a rect to what it holds (a grid's rows, a label's lines).
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Something whose natural size a fitter can take; `width` is the current width of its rect.
class PreferredSizeSource {
 public:
  virtual ~PreferredSizeSource() = default;
  virtual Vec2 PreferredSize(float width) = 0;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
PINFOLD_ENUM_NAMES(GridCorner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")
enum class GridAxis { Horizontal, Vertical };
PINFOLD_ENUM_NAMES(GridAxis, "Horizontal", "Vertical")
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
PINFOLD_ENUM_NAMES(GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount")

class GridLayout : public Component, public PreferredSizeSource {
  PINFOLD_TYPE(GridLayout)
 public:
  RectOffset padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("padding", &GridLayout::padding);
    f.Field("cellSize", &GridLayout::cellSize);
    f.Field("spacing", &GridLayout::spacing);
    f.Field("startCorner", &GridLayout::startCorner);
    f.Field("startAxis", &GridLayout::startAxis);
    f.Field("childAlignment", &GridLayout::childAlignment);
    f.Field("constraint", &GridLayout::constraint);
    f.Field("constraintCount", &GridLayout::constraintCount);
  }

  // Columns and rows for `count` cells in a rect of `width` x `height`.
  void GridSize(int count, float width, float height, int& columns, int& rows) const;
  // Where cell `index` of `count` goes: its centre relative to the rect's bottom-left corner.
  Vec2 CellCenter(int index, int count, Vec2 rectSize) const;
  // Places the active children (anchors and pivot at the centre of their cell).
  void Arrange(RectTransform& self);

  Vec2 PreferredSize(float width) override;
};

enum class FitMode { Unconstrained, PreferredSize };
PINFOLD_ENUM_NAMES(FitMode, "Unconstrained", "PreferredSize")

class ContentSizeFitter : public Component {
  PINFOLD_TYPE(ContentSizeFitter)
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    f.Field("verticalFit", &ContentSizeFitter::verticalFit);
  }

  // Sets the rect's size on the fitted axes to its content's; true when it changed.
  bool Fit(RectTransform& self);
};

}  // namespace engine::ui
