#include "Guard.h"

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

#include "Platform.h"

QString describeError(const std::exception_ptr& error) {
    const QString unexpected = QStringLiteral(
        "Si è verificato un errore imprevisto: l'operazione non è stata completata.");
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral(
            "Memoria insufficiente: l'operazione non è stata completata.\r\n\r\n"
            "Chiudere altri programmi e riprovare.");
    } catch (const std::system_error&) {
        return unexpected;  // the library's English text
    } catch (const std::logic_error&) {
        return unexpected;  // a fault of ours, not something the person can act on
    } catch (const std::bad_cast&) {
        return unexpected;
    } catch (const std::bad_function_call&) {
        return unexpected;
    } catch (const std::exception& own) {
        // Our own errors carry an Italian description.
        const QString text = QString::fromUtf8(own.what()).trimmed();
        return text.isEmpty() ? unexpected : text;
    } catch (...) {
        return unexpected;
    }
}

void reportUnexpected(Platform& platform, QWidget* parent, const std::exception_ptr& error) {
    const QString text = describeError(error);
    // Showing the notice must not throw on again.
    try {
        platform.notice(parent, NoticeKind::Error, text, int(NoticeButton::Ok));
    } catch (...) {
    }
}
