#pragma once

#include <optional>

#include <QtGlobal>

// What First, Previous, Next and Last do, decided from the record count and the position on
// screen alone, so the rules can be checked without a screen or a file.
struct NavigationStep {
    enum class Kind {
        Nothing,             // nothing happens, no notice
        Empty,               // the catalogue is empty: notice, screen unchanged
        EmptyClearPosition,  // the catalogue is empty: position cleared, then the notice
        Show,                // show the record at `position`
    };
    Kind kind = Kind::Nothing;
    qint64 position = 0;

    bool operator==(const NavigationStep&) const = default;
};

using Position = std::optional<qint64>;

NavigationStep firstStep(qint64 count, Position current);
NavigationStep previousStep(qint64 count, Position current);
NavigationStep nextStep(qint64 count, Position current);
NavigationStep lastStep(qint64 count, Position current);
