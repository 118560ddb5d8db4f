#pragma once
// Helpers of the model tests: fixture files, and a model's written attributes as one text.

#include "generated/ISerializable.h"
#include "xml/XmlError.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace VE::Test {

// The document's first element after parsing the text, which must parse.
inline pugi::xml_node ParseXml(pugi::xml_document& doc, const char* xml) {
    EXPECT_TRUE(doc.load_string(xml)) << xml;
    return doc.first_child();
}

inline std::string FixtureBytes(const std::string& name) {
    std::ifstream in(std::string(VE_SOURCE_DIR) + "/tests/generated/fixtures/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// "key=value | key=value ..." in attribute order.
inline std::string AttributesText(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_attribute a : element.attributes()) {
        if (!text.empty()) text += " | ";
        text += std::string(a.name()) + "=" + a.value();
    }
    return text;
}

// What the model writes; "throws: <message>" when saving throws, after what was written.
inline std::string SavedText(const ISerializable& model) {
    pugi::xml_document doc;
    pugi::xml_node out = doc.append_child("Out");
    try {
        model.Save(out);
    } catch (const XXmlError& e) {
        return AttributesText(out) + " | throws: " + e.what();
    }
    return AttributesText(out);
}

// Loads a fresh model from the element and answers what it writes back.
template <class TModel>
std::string LoadAndSave(pugi::xml_node element) {
    TModel model;
    try {
        model.Load(element);
    } catch (const XXmlError& e) {
        return std::string("throws: ") + e.what();
    }
    return SavedText(model);
}

}  // namespace VE::Test
