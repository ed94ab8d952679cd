// XML documents read through libxml2 and queried with XPath 1.0.
//
// Loading is made safe for documents of unknown origin: no network access,
// no DTD loading, no external entities, no entity substitution, and
// libxml2's default depth and size limits (XML_PARSE_HUGE is never set), so
// that a hostile document gives a failure and never a crash or the content
// of another file. Entity references that remain in the tree are skipped
// when a text is gathered: the library never expands them.
//
// libxml2's messages never reach standard error: while the library parses
// or evaluates, its error handlers point at a collector whose last message
// goes to PIQ_get_last_error; the handlers that were there before (the
// program's, or another family's) are put back afterwards.
//
// libxml2's global state: xmlInitParser is called before the first use (it
// is idempotent, and the animation-book family may call it too).
// xmlCleanupParser is never called: it would pull the global state from
// under any other user of libxml2 in the process (the animation books, the
// program itself), and what it would free goes at exit anyway.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "piq.h"
#include "core/files.hpp"
#include "pure/limits.hpp"
#include "platform/platform.hpp"
#include "xml/xml_errors.hpp"
#include "core/handles.hpp"
#include "core/misuse.hpp"
#include "core/guard.hpp"

namespace {

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct XPathContextDeleter {
    void operator()(xmlXPathContext* c) const { xmlXPathFreeContext(c); }
};
struct XPathObjectDeleter {
    void operator()(xmlXPathObject* o) const { xmlXPathFreeObject(o); }
};

// Options of every parse: see the top of the file. NONET forbids network
// access; NOENT, DTDLOAD, DTDATTR, DTDVALID, XINCLUDE and HUGE are left out
// on purpose.
constexpr int parse_options = XML_PARSE_NONET | XML_PARSE_NOWARNING;

using piq::limits::max_file_bytes;

// Expands a printf-style path; nullopt when the format is null or invalid.
std::optional<std::string> expand(const char* format, va_list args)
{
    if (!format) return std::nullopt;
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

// Appends the text of the text and CDATA nodes under node (in document
// order); entity references, comments and processing instructions add
// nothing. Iterative: the depth of a tree is not the stack's concern.
void gather_text(xmlNode* first, xmlNode* stop, std::string& out)
{
    xmlNode* node = first;
    while (node && node != stop) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content) out += reinterpret_cast<const char*>(node->content);
        } else if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        // Next in document order, without leaving the subtree.
        while (node && node != stop && !node->next) {
            node = node->parent;
        }
        if (!node || node == stop) break;
        node = node->next;
    }
}

// Whether a node an XPath result names is one of the document's: an
// element, an attribute, or a node right under either (compared as
// pointers, never read before it is found). Namespace nodes in a result are copies
// outside the document: none of them is read as a value anyway.
bool in_document(const xmlDoc* document, const void* wanted)
{
    std::vector<const xmlNode*> pending;
    for (const xmlNode* n = document->children; n; n = n->next) pending.push_back(n);
    while (!pending.empty()) {
        const xmlNode* node = pending.back();
        pending.pop_back();
        if (node == wanted) return true;
        // Only elements hold what a path reaches: the children of an entity
        // reference are its declaration's (shared, and followed from there
        // they could multiply), those of the DTD are declarations.
        if (node->type != XML_ELEMENT_NODE) continue;
        for (const xmlNode* child = node->children; child; child = child->next) pending.push_back(child);
        for (const xmlAttr* a = node->properties; a; a = a->next) {
            if (a == wanted) return true;
            for (const xmlNode* child = a->children; child; child = child->next)
                if (child == wanted) return true;
        }
    }
    return false;
}

// The text a value query reads from a node: an element's whole text
// content, an attribute's value, a text node's text. Nothing for the other
// kinds of node.
std::optional<std::string> text_of(xmlNode* node)
{
    std::string text;
    switch (node->type) {
    case XML_ELEMENT_NODE:
        gather_text(node->children, node, text);
        return text;
    case XML_ATTRIBUTE_NODE: {
        auto* attribute = reinterpret_cast<xmlAttr*>(node);
        gather_text(attribute->children, node, text);
        return text;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        if (node->content) text = reinterpret_cast<const char*>(node->content);
        return text;
    default:
        return std::nullopt;
    }
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_blank(text[begin])) ++begin;
    while (end > begin && is_blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal integer in the range of int: optional sign, digits only.
std::optional<int> parse_integer(const std::string& raw)
{
    std::string text = trimmed(raw);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return std::nullopt;
    for (std::size_t j = i; j < text.size(); ++j)
        if (!is_digit(text[j])) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0' || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// A real in decimal notation: optional sign, digits with an optional
// decimal point (at least one digit), optional exponent. Hexadecimal
// reals, "inf" and "nan" are refused. Read in the C locale whatever the
// program's, so the decimal point is always ".".
std::optional<double> parse_real(const std::string& raw)
{
    std::string text = trimmed(raw);
    std::size_t i = 0, n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && is_digit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < n && is_digit(text[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;

    char* end = nullptr;
    std::optional<double> read = piq::platform::read_real(text.c_str(), &end);
    if (!read) return std::nullopt;
    double value = *read;
    if (*end != '\0') return std::nullopt;
    // Too large for a double, or so small that nothing of it is left; a
    // tiny value that is still held (subnormal) is accepted.
    if (errno == ERANGE && (std::isinf(value) || value == 0.0)) return std::nullopt;
    return value;
}

// What a query found: the nodes of the evaluated path, or a reason.
class Query {
public:
    // function: the public call that queries, which the call's own faults name.
    Query(const char* function, PIQ_Xml xml, const char* format, va_list args);
    // The number of nodes found (0 on failure).
    int count() const { return count_; }
    // The text of the first node (in document order), or a failure
    // recorded with set_error.
    std::optional<std::string> first_text() const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::unique_ptr<xmlXPathObject, XPathObjectDeleter> result_;
    bool evaluated_ = false;  // the path gave a node set (maybe empty)
    int count_ = 0;
    xmlNode* first_ = nullptr;  // the first node in document order
};

}  // namespace

struct PIQ_Xml_t {
    std::unique_ptr<xmlDoc, DocDeleter> document;
    std::string path;  // for messages
};

namespace {

Query::Query(const char* function, PIQ_Xml xml, const char* format, va_list args)
{
    if (!xml || !xml->document) {
        piq::set_error(std::string(function) + ": no XML document");
        return;
    }
    auto expanded = expand(format, args);
    if (!expanded) {
        piq::set_error(std::string(function) + ": a null or invalid path format");
        return;
    }
    path_ = std::move(*expanded);
    piq::xml::ErrorCollector errors;
    std::unique_ptr<xmlXPathContext, XPathContextDeleter> context(xmlXPathNewContext(xml->document.get()));
    if (!context) {
        piq::set_error("cannot query the XML document: out of memory");
        return;
    }
    result_.reset(xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path_.c_str()), context.get()));
    if (!result_) {
        piq::set_error("XML path \"" + path_ + "\" is not a valid XPath expression" +
                       (errors.message().empty() ? "" : ": " + errors.message()));
        return;
    }
    if (result_->type != XPATH_NODESET) {
        piq::set_error("XML path \"" + path_ + "\" gives a value, not nodes");
        return;
    }
    const xmlNodeSet* nodes = result_->nodesetval;  // null for an empty set
    if (nodes && nodes->nodeNr > 0 && nodes->nodeTab) {
        // libxml2 2.9's XPath can hand back a node set whose first entry is
        // no node when one of its own allocations failed unreported: the
        // entry is only read once it is found in the document.
        if (!in_document(xml->document.get(), nodes->nodeTab[0])) {
            piq::set_error("XML path \"" + path_ + "\" could not be evaluated (out of memory)");
            return;
        }
        count_ = nodes->nodeNr;
        first_ = nodes->nodeTab[0];
    }
    evaluated_ = true;
}

std::optional<std::string> Query::first_text() const
{
    if (!evaluated_) return std::nullopt;
    if (!first_) {
        piq::set_error("XML path \"" + path_ + "\" designates nothing");
        return std::nullopt;
    }
    // A namespace node in a node set is an xmlNs, whose type field sits
    // where an xmlNode's does: testing the type first is safe.
    auto text = text_of(first_);
    if (!text) piq::set_error("XML path \"" + path_ + "\" designates neither an element, an attribute nor a text");
    return text;
}

// Reads the number that the query's first node holds, parsed by parse, into
// *value (when value is not null): 0 on success; -1, writing nothing, when
// nothing was found or its text is not such a number (what says which).
template <typename T, typename Parse>
int read_number(const Query& query, T* value, Parse parse, const char* what)
{
    auto text = query.first_text();
    if (!text) return -1;
    auto number = parse(*text);
    if (!number) {
        piq::set_error("XML path \"" + query.path() + "\" does not hold " + what);
        return -1;
    }
    if (value) *value = *number;
    return 0;
}

}  // namespace

extern "C" {

PIQ_Xml PIQ_load_xml(const char* path)
{
    return piq::guarded("PIQ_load_xml", nullptr, [&]() -> PIQ_Xml {
        if (!piq::misuse::need_text("PIQ_load_xml", "path", path, "it returned NULL")) return nullptr;
        // Opened here, as every loader opens its file: libxml2 would wait for
        // ever on a named pipe.
        auto file = piq::files::open(path, max_file_bytes);
        if (!file) {
            piq::set_file_error(path, file.why().text());
            return nullptr;
        }
        xmlInitParser();
        piq::xml::ErrorCollector errors;
        // The path as the document's address, so that what it refers to is
        // resolved from where it is, as when libxml2 opens the file itself.
        std::unique_ptr<xmlDoc, DocDeleter> document(xmlReadFd(file->get(), path, nullptr, parse_options));
        if (!document) {
            piq::set_file_error(path, "cannot load the XML document" +
                                          (errors.message().empty() ? std::string() : ": " + errors.message()));
            return nullptr;
        }
        if (!xmlDocGetRootElement(document.get())) {
            piq::set_file_error(path, "the XML document has no root element");
            return nullptr;
        }
        auto* xml = new PIQ_Xml_t;
        xml->document = std::move(document);
        xml->path = path;
        return piq::handles::given(piq::handles::Kind::xml, xml);
    });
}

void PIQ_free_xml(PIQ_Xml xml)
{
    piq::guarded("PIQ_free_xml", [&] {
        if (piq::handles::remove(piq::handles::Kind::xml, xml, "PIQ_free_xml")) delete xml;
    });
}

int PIQ_get_string_value_from_xml(PIQ_Xml xml, char** value, const char* path, ...)
{
    va_list args;
    va_start(args, path);
    const int result = piq::guarded("PIQ_get_string_value_from_xml", -1, [&]() -> int {
        if (xml && !piq::handles::usable(piq::handles::Kind::xml, xml, "PIQ_get_string_value_from_xml", "it returned -1")) return -1;
        Query query("PIQ_get_string_value_from_xml", xml, path, args);
        auto text = query.first_text();
        if (!text) return -1;
        if (value) {
            char* copy = piq::malloc_copy(*text);
            if (!copy) {
                piq::set_error("cannot query the XML document: out of memory");
                return -1;
            }
            *value = copy;
        }
        return 0;
    });
    va_end(args);
    return result;
}

int PIQ_get_integer_value_from_xml(PIQ_Xml xml, int* value, const char* path, ...)
{
    va_list args;
    va_start(args, path);
    const int result = piq::guarded("PIQ_get_integer_value_from_xml", -1, [&]() -> int {
        if (xml && !piq::handles::usable(piq::handles::Kind::xml, xml, "PIQ_get_integer_value_from_xml", "it returned -1")) return -1;
        Query query("PIQ_get_integer_value_from_xml", xml, path, args);
        return read_number(query, value, parse_integer, "an integer in the range of int");
    });
    va_end(args);
    return result;
}

int PIQ_get_double_value_from_xml(PIQ_Xml xml, double* value, const char* path, ...)
{
    va_list args;
    va_start(args, path);
    const int result = piq::guarded("PIQ_get_double_value_from_xml", -1, [&]() -> int {
        if (xml && !piq::handles::usable(piq::handles::Kind::xml, xml, "PIQ_get_double_value_from_xml", "it returned -1")) return -1;
        Query query("PIQ_get_double_value_from_xml", xml, path, args);
        return read_number(query, value, parse_real, "a finite real number");
    });
    va_end(args);
    return result;
}

int PIQ_get_number_of_objects_from_xml(PIQ_Xml xml, const char* path, ...)
{
    va_list args;
    va_start(args, path);
    const int result = piq::guarded("PIQ_get_number_of_objects_from_xml", 0, [&]() -> int {
        if (xml && !piq::handles::usable(piq::handles::Kind::xml, xml, "PIQ_get_number_of_objects_from_xml", "it returned 0")) return 0;
        Query query("PIQ_get_number_of_objects_from_xml", xml, path, args);
        return query.count();
    });
    va_end(args);
    return result;
}

}  // extern "C"
