/*
 * Opens the store page through the current CC_Interface; without one the request does nothing.
 */
#include "game/services/native_review_request.h"

#include "game/services/cc_interface.h"

namespace game::NativeReviewRequest {

void RequestReview() {
  if (CC_Interface::current) CC_Interface::current->OpenLink(CC_Interface::StorePageUrl());
}

}  // namespace game::NativeReviewRequest
