/*
 * Maps a notice kind to its default buttons as an OR of NoticeButton bits; e.g. Question gives 4 |
 * 8 = 12.
 */
#include "Platform.h"

NoticeButtons Platform::defaultButtons(NoticeKind kind) {
    switch (kind) {
        case NoticeKind::Question:
            return int(NoticeButton::Yes) | int(NoticeButton::No);
        case NoticeKind::Plain:
            return int(NoticeButton::Ok);
        default:
            return int(NoticeButton::Ok) | int(NoticeButton::Cancel);
    }
}
