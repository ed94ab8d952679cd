// libFuzzer target for the XML family: loads a document and queries it.
//
// Input: a path expression, a line feed, then the document. The document is
// written to a file and loaded with PIQ_load_xml; the path is given to every
// query (as the argument of "%s", never as a format of its own) and, with
// an index, to the indexed form the programs use. Besides crashes and
// memory errors (AddressSanitizer), the target checks that the answers
// agree with one another, and that no query ever gives the content of a
// file lying next to the document, which documents may name in external
// entities, DTDs or XIncludes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "fuzz_check.hpp"
#include "piq.h"

namespace {

const char secret[] = "FUZZ-SECRET-CONTENT-7319";

std::string directory;  // where the document and the secret file are
std::string document_path;

void clean_up()
{
    unlink(document_path.c_str());
    for (const char* name : {"secret.txt", "secret.dtd"}) unlink((directory + "/" + name).c_str());
    rmdir(directory.c_str());
}

// The text with the blanks around it removed, as the library reads numbers.
std::string trimmed(const char* text)
{
    std::string s = text;
    const char* blanks = " \t\r\n";
    std::size_t begin = s.find_first_not_of(blanks);
    if (begin == std::string::npos) return "";
    return s.substr(begin, s.find_last_not_of(blanks) - begin + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/piq_xml_fuzz_XXXXXX";
    CHECK(mkdtemp(pattern.data()) != nullptr);
    directory = pattern;
    document_path = directory + "/doc.xml";
    std::string dtd = std::string("<!ENTITY leak '") + secret + "'>\n<!ATTLIST a k CDATA '" + secret + "'>\n";
    write_file(directory + "/secret.txt", reinterpret_cast<const uint8_t*>(secret), std::strlen(secret));
    write_file(directory + "/secret.dtd", reinterpret_cast<const uint8_t*>(dtd.data()), dtd.size());
    std::atexit(clean_up);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
    if (!end) return 0;
    std::string path(reinterpret_cast<const char*>(data), static_cast<std::size_t>(end - data));
    std::string document(reinterpret_cast<const char*>(end + 1), size - static_cast<std::size_t>(end + 1 - data));
    write_file(document_path, end + 1, document.size());
    // The secret may come out only when the document holds it itself.
    const bool secret_in_document = document.find(secret) != std::string::npos;

    PIQ_Xml xml = PIQ_load_xml(document_path.c_str());
    char* text = nullptr;
    int integer = 0;
    double real = 0.0;
    if (!xml) {
        CHECK(PIQ_get_string_value_from_xml(nullptr, &text, "%s", path.c_str()) != 0);
        CHECK(PIQ_get_number_of_objects_from_xml(nullptr, "%s", path.c_str()) == 0);
        CHECK(text == nullptr);
        return 0;
    }

    int count = PIQ_get_number_of_objects_from_xml(xml, "%s", path.c_str());
    CHECK(count >= 0);
    int string_result = PIQ_get_string_value_from_xml(xml, &text, "%s", path.c_str());
    std::string value;
    if (string_result == 0) {
        CHECK(text != nullptr);
        CHECK(count >= 1);
        value = text;
        CHECK(secret_in_document || value.find(secret) == std::string::npos);
        std::free(text);
        text = nullptr;
    } else {
        CHECK(text == nullptr);
    }

    integer = 0x5eed;
    if (PIQ_get_integer_value_from_xml(xml, &integer, "%s", path.c_str()) == 0) {
        CHECK(string_result == 0);
        std::string digits = trimmed(value.c_str());
        CHECK(!digits.empty());
        CHECK(std::strtol(digits.c_str(), nullptr, 10) == integer);
    } else {
        CHECK(integer == 0x5eed);
    }

    real = 0.5;
    if (PIQ_get_double_value_from_xml(xml, &real, "%s", path.c_str()) == 0) {
        CHECK(string_result == 0);
        CHECK(std::isfinite(real));
        CHECK(std::strtod(trimmed(value.c_str()).c_str(), nullptr) == real);
    } else {
        CHECK(real == 0.5);
    }

    // The indexed form, as in "/informations/amis/ami[@sexe='femme'][%d]".
    int index = size > 0 ? data[size - 1] % 4 : 1;
    if (PIQ_get_string_value_from_xml(xml, &text, "%s[%d]", path.c_str(), index) == 0) {
        CHECK(text != nullptr);
        CHECK(secret_in_document || std::strstr(text, secret) == nullptr);
        std::free(text);
    }

    PIQ_free_xml(xml);
    return 0;
}
