#pragma once
// The platform's own review prompt. The desktop has none: a review request
// opens the game's store page as a link, where the player can rate it.
namespace game::NativeReviewRequest {

void RequestReview();

}  // namespace game::NativeReviewRequest
