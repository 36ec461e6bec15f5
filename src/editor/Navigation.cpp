/*
 * Maps the record count and the on-screen position to each navigation command's step; Previous
 * checks for record 1 before emptiness, so it stays silent there even if the catalogue has
 * emptied.
 */
#include "Navigation.h"

namespace {

using Kind = NavigationStep::Kind;

NavigationStep show(qint64 position) {
    return {Kind::Show, position};
}

}  // namespace

NavigationStep firstStep(qint64 count, Position) {
    return count == 0 ? NavigationStep{Kind::Empty} : show(1);
}

NavigationStep previousStep(qint64 count, Position current) {
    if (current == 1) {
        return {Kind::Nothing};
    }
    if (count == 0) {
        return {Kind::Empty};
    }
    if (!current || *current <= 2) {
        return show(1);
    }
    // A position beyond the count (the file shrank meanwhile) steps back onto the last record.
    return show(qMin(*current - 1, count));
}

NavigationStep nextStep(qint64 count, Position current) {
    if (count == 0) {
        return {Kind::EmptyClearPosition};
    }
    if (!current) {
        return show(1);
    }
    // Count 5 at position 5, or at 7 after the file shrank, gives Nothing.
    return *current < count ? show(*current + 1) : NavigationStep{Kind::Nothing};
}

NavigationStep lastStep(qint64 count, Position) {
    return count == 0 ? NavigationStep{Kind::Empty} : show(count);
}
