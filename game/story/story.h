/*
 * Defines forty story scenes and the text name of each. The values count up from 0, so each equals
 * the number in its name: Story07 is 7.
 */
#pragma once
// The story scenes; a member's name is its scene's name and the key of its
// shown-flag.
#include "engine/scene/fields.h"

namespace game {

// Values follow from position, so a member inserted in the middle would shift all the later ones;
// new scenes belong at the end.
enum class Story : int32_t {
  Story00, Story01, Story02, Story03, Story04, Story05, Story06, Story07, Story08, Story09,
  Story10, Story11, Story12, Story13, Story14, Story15, Story16, Story17, Story18, Story19,
  Story20, Story21, Story22, Story23, Story24, Story25, Story26, Story27, Story28, Story29,
  Story30, Story31, Story32, Story33, Story34, Story35, Story36, Story37, Story38, Story39,
};
// Listed in the same order as the enumerators; a new member needs its name added at the matching
// place.
PINFOLD_ENUM_NAMES(Story, "Story00", "Story01", "Story02", "Story03", "Story04", "Story05", "Story06",
                   "Story07", "Story08", "Story09", "Story10", "Story11", "Story12", "Story13", "Story14",
                   "Story15", "Story16", "Story17", "Story18", "Story19", "Story20", "Story21", "Story22",
                   "Story23", "Story24", "Story25", "Story26", "Story27", "Story28", "Story29", "Story30",
                   "Story31", "Story32", "Story33", "Story34", "Story35", "Story36", "Story37", "Story38",
                   "Story39");

}  // namespace game
