// libxml2, opened when a program first reads an XML file or an animation
// book (see on_demand.hpp). Without it, parsing fails as for an unreadable
// file. libxml2's error handlers are reached through functions (it is built
// for threads), which fall back to variables of our own; its xmlFree is a
// variable, defined here to free through libxml2's own.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlversion.h>
#include <libxml/xpath.h>

#include <cstdlib>

#include "platform/on_demand.hpp"

namespace {
// The name of libxml2's library changed with its interface (libxml2.so.2 up
// to 2.13, libxml2.so.16 from 2.14): the build records the one of the
// development files it compiled against; without it, the known names in turn.
#ifdef PIQ_LIBXML2_SONAME
piq::OnDemandLibrary xml(PIQ_LIBXML2_SONAME);
#else
piq::OnDemandLibrary xml({"libxml2.so.16", "libxml2.so.2"});
#endif

void free_through_libxml(void* memory)
{
    static auto* const real = xml.find(&::xmlFree, "xmlFree");
    if (real)
        (*real)(memory);
    else
        std::free(memory);
}

// Where the error handlers live while libxml2 cannot be opened.
struct Globals {
    xmlGenericErrorFunc generic_error = nullptr;
    void* generic_error_context = nullptr;
    xmlStructuredErrorFunc structured_error = nullptr;
    void* structured_error_context = nullptr;
} fallback;
}  // namespace

extern "C" {

xmlFreeFunc xmlFree = free_through_libxml;

void xmlInitParser(void)
{
    PIQ_ON_DEMAND(xml, xmlInitParser);
    if (real) real();
}

xmlParserCtxtPtr xmlNewParserCtxt(void)
{
    PIQ_ON_DEMAND(xml, xmlNewParserCtxt);
    return real ? real() : nullptr;
}

void xmlFreeParserCtxt(xmlParserCtxtPtr context)
{
    PIQ_ON_DEMAND(xml, xmlFreeParserCtxt);
    if (real) real(context);
}

xmlDocPtr xmlCtxtReadMemory(xmlParserCtxtPtr context, const char* buffer, int size, const char* url,
                            const char* encoding, int options)
{
    PIQ_ON_DEMAND(xml, xmlCtxtReadMemory);
    return real ? real(context, buffer, size, url, encoding, options) : nullptr;
}

xmlDocPtr xmlReadFd(int fd, const char* url, const char* encoding, int options)
{
    PIQ_ON_DEMAND(xml, xmlReadFd);
    return real ? real(fd, url, encoding, options) : nullptr;
}

#if LIBXML_VERSION >= 21200
const xmlError* xmlCtxtGetLastError(void* context)
#else
xmlErrorPtr xmlCtxtGetLastError(void* context)
#endif
{
    PIQ_ON_DEMAND(xml, xmlCtxtGetLastError);
    return real ? real(context) : nullptr;
}

void xmlFreeDoc(xmlDocPtr doc)
{
    PIQ_ON_DEMAND(xml, xmlFreeDoc);
    if (real) real(doc);
}

xmlNodePtr xmlDocGetRootElement(const xmlDoc* doc)
{
    PIQ_ON_DEMAND(xml, xmlDocGetRootElement);
    return real ? real(doc) : nullptr;
}

long xmlGetLineNo(const xmlNode* node)
{
    PIQ_ON_DEMAND(xml, xmlGetLineNo);
    return real ? real(node) : -1;
}

xmlChar* xmlGetNoNsProp(const xmlNode* node, const xmlChar* name)
{
    PIQ_ON_DEMAND(xml, xmlGetNoNsProp);
    return real ? real(node, name) : nullptr;
}

int xmlIsBlankNode(const xmlNode* node)
{
    PIQ_ON_DEMAND(xml, xmlIsBlankNode);
    return real ? real(node) : 0;
}

int xmlStrcmp(const xmlChar* a, const xmlChar* b)
{
    PIQ_ON_DEMAND(xml, xmlStrcmp);
    return real ? real(a, b) : 0;
}

void xmlSetGenericErrorFunc(void* context, xmlGenericErrorFunc handler)
{
    PIQ_ON_DEMAND(xml, xmlSetGenericErrorFunc);
    if (real) real(context, handler);
}

void xmlSetStructuredErrorFunc(void* context, xmlStructuredErrorFunc handler)
{
    PIQ_ON_DEMAND(xml, xmlSetStructuredErrorFunc);
    if (real) real(context, handler);
}

xmlXPathContextPtr xmlXPathNewContext(xmlDocPtr doc)
{
    PIQ_ON_DEMAND(xml, xmlXPathNewContext);
    return real ? real(doc) : nullptr;
}

void xmlXPathFreeContext(xmlXPathContextPtr context)
{
    PIQ_ON_DEMAND(xml, xmlXPathFreeContext);
    if (real) real(context);
}

xmlXPathObjectPtr xmlXPathEvalExpression(const xmlChar* expression, xmlXPathContextPtr context)
{
    PIQ_ON_DEMAND(xml, xmlXPathEvalExpression);
    return real ? real(expression, context) : nullptr;
}

void xmlXPathFreeObject(xmlXPathObjectPtr object)
{
    PIQ_ON_DEMAND(xml, xmlXPathFreeObject);
    if (real) real(object);
}

xmlGenericErrorFunc* __xmlGenericError(void)
{
    PIQ_ON_DEMAND(xml, __xmlGenericError);
    return real ? real() : &fallback.generic_error;
}

void** __xmlGenericErrorContext(void)
{
    PIQ_ON_DEMAND(xml, __xmlGenericErrorContext);
    return real ? real() : &fallback.generic_error_context;
}

xmlStructuredErrorFunc* __xmlStructuredError(void)
{
    PIQ_ON_DEMAND(xml, __xmlStructuredError);
    return real ? real() : &fallback.structured_error;
}

void** __xmlStructuredErrorContext(void)
{
    PIQ_ON_DEMAND(xml, __xmlStructuredErrorContext);
    return real ? real() : &fallback.structured_error_context;
}

}  // extern "C"
