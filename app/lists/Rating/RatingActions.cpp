/*
 * Provides the one RatingActions shared by all callers, created on first use.
 */
#include "app/lists/Rating/RatingActions.h"

namespace Rating {

RatingActions& RatingActions::Current() {
    static RatingActions actions;
    return actions;
}

} // namespace Rating
