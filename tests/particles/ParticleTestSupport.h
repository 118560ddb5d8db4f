#pragma once
// Helpers of the particle-file tests: fixture texts, a loader over a text, and what a model
// writes as one line.

#include "particles/SparkLoader.h"

#include <pugixml.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace VE::Test {

inline std::string ParticleFixture(const std::string& name) {
    std::ifstream in(std::string(VE_SOURCE_DIR) + "/tests/particles/fixtures/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The group "g" of a file holding only the given group children.
inline std::string OneGroupText(const std::string& children, const std::string& groupAttributes = "") {
    return "<System><Group name=\"g\" " + groupAttributes + ">" + children + "</Group></System>";
}

// "key=value | key=value ..." as the model writes itself; " | throws: <message>" after what
// was written when writing throws.
inline std::string SavedParticleText(const ISerializable& model) {
    pugi::xml_document document;
    pugi::xml_node out = document.append_child("Out");
    std::string thrown;
    try {
        model.Save(out);
    } catch (const QRT::XXmlError& e) {
        thrown = std::string(" | throws: ") + e.message;
    }
    std::string text;
    for (pugi::xml_attribute a : out.attributes()) {
        if (!text.empty()) text += " | ";
        text += std::string(a.name()) + "=" + a.value();
    }
    return text + thrown;
}

}  // namespace VE::Test
