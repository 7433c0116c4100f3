/*
 * Keeps one shared CartActions, built on the first Current() call.
 */
#include "app/lists/Cart/CartActions.h"

namespace Cart {

CartActions& CartActions::Current() {
    static CartActions actions;
    return actions;
}

} // namespace Cart
