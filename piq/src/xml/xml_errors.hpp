// libxml2's messages, collected instead of printed, for the XML documents
// and the animation books.
#pragma once

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlversion.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/core.hpp"

namespace piq::xml {

// The error that libxml2 hands to a structured error handler: constant since
// libxml2 2.12.
#if LIBXML_VERSION >= 21200
using ReportedError = const xmlError*;
#else
using ReportedError = xmlError*;
#endif

// Collects libxml2's messages instead of letting them go to standard error,
// for as long as it lives; then restores the previous handlers.
class ErrorCollector {
public:
    ErrorCollector()
        : old_structured_(xmlStructuredError),
          old_structured_context_(xmlStructuredErrorContext),
          old_generic_(xmlGenericError),
          old_generic_context_(xmlGenericErrorContext)
    {
        xmlSetStructuredErrorFunc(this, structured);
        xmlSetGenericErrorFunc(this, generic);
    }
    ~ErrorCollector()
    {
        xmlSetStructuredErrorFunc(old_structured_context_, old_structured_);
        xmlSetGenericErrorFunc(old_generic_context_, old_generic_);
    }
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

    // The first error reported (later ones often only follow from it), or "".
    const std::string& message() const { return message_; }

private:
    static void structured(void* self, ReportedError error)
    {
        auto* c = static_cast<ErrorCollector*>(self);
        if (!c || !error || !c->message_.empty()) return;
        std::string text = without_trailing_blanks(error->message ? error->message : "unknown error");
        if (error->line > 0) text = "line " + std::to_string(error->line) + ": " + text;
        c->message_ = text;
    }
    // Generic messages come as printf formats, sometimes in pieces; only
    // the first piece of the first message is kept.
    static void generic(void* self, const char* format, ...)
    {
        auto* c = static_cast<ErrorCollector*>(self);
        if (!c || !format || !c->message_.empty()) return;
        char piece[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(piece, sizeof piece, format, args);
        va_end(args);
        c->message_ = without_trailing_blanks(piece);
    }

    std::string message_;
    xmlStructuredErrorFunc old_structured_;
    void* old_structured_context_;
    xmlGenericErrorFunc old_generic_;
    void* old_generic_context_;
};

}  // namespace piq::xml
