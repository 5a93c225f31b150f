// Every fault the parser reports, with the line it names.
#include <gtest/gtest.h>

#include <string>

#include "tests/storage/xtree/xtree_test_util.h"

using xtree_test::Doc;
using xtree_test::error_at;

namespace {

struct Case {
    const char* xml;
    int line;
    const char* message;
};

const Case kCases[] = {
    {"", 1, "root tag missing"},
    {"just text\n", 1, "root tag missing"},
    {"<!-- only a comment -->\n", 1, "root tag missing"},
    {"<r/>\n<s/>\n", 2, "markup outside of root element"},
    {"<r a='x></r>\n", 1, "missing '"},
    {"<r>\n<a b=\"x/></r>\n", 2, "missing \""},
    {"<r/ >", 1, "missing >"},
    {"<r a='1' ", 1, "missing >"},
    {"<r></r\n", 1, "missing >"},
    {"<r>\n\n</s>", 3, "unexpected closing tag </s>"},
    {"<ab></a>", 1, "unexpected closing tag </a>"},
    {"<a></ab>", 1, "unexpected closing tag </ab>"},
    {"<abcdefghij></abcdefghiX>", 1, "unexpected closing tag </abcdefghiX>"},
    {"<abcdefghij></abcdefgh", 1, "missing >"},  // the text ends inside the name
    {"<r><!-- x </r>\n", 1, "unclosed <!--"},
    {"<r><!-- a -- b --></r>", 1, "unclosed <!--"},
    {"<r><![CDATA[x</r>\n", 1, "unclosed <![CDATA["},
    {"<!DOCTYPE r [ <!ENTITY a 'b'> <r/>\n", 1, "unclosed <!DOCTYPE"},
    {"<!DOCTYPE r\n", 1, "unclosed <!DOCTYPE"},
    {"<r><?pi x </r>\n", 1, "unclosed <?"},
    {"<r><!x></r>", 1, "unexpected <"},
    {"<r>\n<1a/></r>", 2, "unexpected <"},
    {"<r><\xC3\xA9/></r>", 1, "unexpected <"},
    {"<r>< a/></r>", 1, "unexpected <"},
    {"<r>\n<a>", 2, "unclosed tag <a>"},
    {"<!DOCTYPE r [<!ENTITY a \"x&a;\">]><r/>", 1, "circular entity declaration &a;"},
    {"<!DOCTYPE r [<!ENTITY a \"&b;\">\n<!ENTITY b \"&a;\">]><r/>", 2,
     "circular entity declaration &b;"},
    {"<!DOCTYPE r [<!ENTITY % p \"%p;\">]><r/>", 1, "circular entity declaration &p;"},
    {"<!DOCTYPE r [<!ATTLIST ]><r/>", 1, "unclosed <!ATTLIST"},
    {"<!DOCTYPE r [<!ATTLIST r a CDATA bogus>]><r/>", 1, "malformed <!ATTLIST"},
    {"<!DOCTYPE r [<!ATTLIST r a (x|y \"x\">]><r/>", 1, "malformed <!ATTLIST"},
    {"<!DOCTYPE r [<!ATTLIST r a>]><r/>", 1, "malformed <!ATTLIST"},
    {"<!DOCTYPE r [<!ATTLIST r a CDATA \"v>]><r/>", 1, "malformed <!ATTLIST"},
    {"<!DOCTYPE r [<!ATTLIST r -->a CDATA 'v'>]><r/>", 1, "malformed <!ATTLIST"},
    {"<!DOCTYPE r [<!ATTLIST r a/b CDATA 'v'>]><r/>", 1, "malformed <!ATTLIST"},
    {"<!DOCTYPE r [<!ATTLIST r \va CDATA 'v'>]><r/>", 1, "malformed <!ATTLIST"},
};

TEST(XtreeErrors, EachFaultHasItsMessageAndLine) {
    for (const Case& c : kCases) {
        Doc doc(c.xml);
        EXPECT_EQ(doc.error(), error_at(c.line, c.message)) << c.xml;
    }
}

TEST(XtreeErrors, MessageIsCutToTheField) {
    std::string name(300, 'n');
    Doc doc("<r></" + name + ">");
    std::string expected = error_at(1, "unexpected closing tag </" + name);
    EXPECT_EQ(doc.error(), expected.substr(0, 127));
}

TEST(XtreeErrors, SuccessLeavesTheErrorEmpty) {
    Doc doc("<?xml version='1.0'?>\n<!DOCTYPE r>\n<r>\n<a/>\n</r>\n");
    EXPECT_EQ(doc.error(), "");
    EXPECT_EQ(std::string(xtree_error(nullptr)), "");
}

}  // namespace
