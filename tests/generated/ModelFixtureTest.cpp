/*
 * Loads records of the generated model types from XML fixture files, saves them again and compares
 * the result with a fixed text. That text lists the written attributes as "name=value" joined by "
 * | ", or starts with "throws:" when loading fails, so good and bad records are checked by the
 * same comparison. A second test turns the text back into an XML element, loads that and expects
 * the same text again. Two tables feed the tests: the loadable rows go through both, the failing
 * ones only through the first.
 */
#include "generated/MBezierPath.h"
#include "generated/MDependency.h"
#include "generated/MDragDrop.h"
#include "generated/MEffectBase.h"
#include "generated/MHiddenRecords.h"
#include "generated/MNavLink.h"
#include "generated/MQuest.h"
#include "generated/MScene.h"
#include "generated/MSoundEvent.h"
#include "generated/MTexture.h"
#include "generated/MWidget.h"
#include "ModelTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace VE;
using namespace Generated;
using VE::Test::FixtureBytes;
using VE::Test::LoadAndSave;

namespace {

// A macro and not a constant, because the rows join it to the string literals beside it, which the
// compiler does only for literals.
#define NUL "00000000-0000-0000-0000-000000000000"

// "a=1 | b=x y" back into XML attributes a="1" b="x y", escaped.
std::string AsAttributes(const std::string& text) {
    // The element is built and printed by pugixml so that quotes, < and & in the values come out
    // escaped; Doc <text> in the Scene row needs this.
    pugi::xml_document doc;
    pugi::xml_node out = doc.append_child("Out");
    size_t start = 0;
    // Cuts the text at each " | ", so no value may contain that sequence. With "a=1 | b=x y" the
    // first pair ends at 3 and the next starts at 6; no further separator is found, so the second
    // ends at the text's size, 11.
    while (start < text.size()) {
        size_t end = text.find(" | ", start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        // The first equals sign ends the name, so a value may hold others of its own.
        const size_t eq = pair.find('=');
        out.append_attribute(pair.substr(0, eq).c_str()).set_value(pair.substr(eq + 1).c_str());
        // Skips the three characters of the separator. After the last pair this lands beyond the
        // end of the text, which ends the loop.
        start = end + 3;
    }
    std::ostringstream xml;
    // The raw format adds no indentation, line break or blank before "/>", and the cut below
    // counts on that.
    out.print(xml, "", pugi::format_raw);
    const std::string element = xml.str();
    // For <Out a="1" b="x y"/> with its 20 characters this keeps 13 from position 5. The text must
    // hold at least one pair, because without attributes there is no blank after the name to
    // count.
    return element.substr(5, element.size() - 5 - 2);  // between "<Out " and "/>"
}

// A row names a file, the place of a record in it, the model type to load it with, as an instance
// of LoadAndSave, and the complete text expected back.
struct FixtureCase {
    const char* name;
    const char* file;
    const char* container;  // path of the records' parent below the document; the record itself when no record name
    const char* record;
    // Counts from 0 among the siblings with the record's name; other elements between them are
    // passed over.
    int index;
    std::string (*loadAndSave)(pugi::xml_node);
    const char* written;
};

class ModelFixture : public ::testing::TestWithParam<FixtureCase> {};

// The result is a handle into the document, so the document has to outlive it. A path or an index
// that leads nowhere gives a null node and no error, since pugixml lets child and next_sibling be
// called on a null node.
pugi::xml_node FindRecord(pugi::xml_document& doc, const FixtureCase& c) {
    pugi::xml_node element = doc.first_element_by_path(c.container);
    // The record name is tested by its first character, so rows without one must give "" and not a
    // null pointer. The container is then the record itself, as for Scene and Quest.
    if (c.record[0]) {
        element = element.child(c.record);
        for (int i = 0; i < c.index; ++i) element = element.next_sibling(c.record);
    }
    return element;
}

TEST_P(ModelFixture, LoadsTheRecordAndWritesItBack) {
    const FixtureCase& c = GetParam();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(FixtureBytes(c.file).c_str())) << c.file;
    const pugi::xml_node element = FindRecord(doc, c);
    // Stops at a wrong path or index in the row, which would otherwise show up as a puzzling
    // difference in the loaded text.
    ASSERT_TRUE(element);
    // The whole text is compared, so the order of the attributes and the absence of the ones left
    // out are checked along with the values.
    EXPECT_EQ(c.loadAndSave(element), c.written);
}

// A class of its own, though it adds nothing, because googletest ties tests to a fixture class: a
// second test on ModelFixture would run for the failing rows too.
class ModelRoundTrip : public ModelFixture {};

TEST_P(ModelRoundTrip, WhatItWritesReadsBackTheSame) {
    const FixtureCase& c = GetParam();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(FixtureBytes(c.file).c_str())) << c.file;
    pugi::xml_document written;
    // The rebuilt element is called Out whatever the record was, and holds attributes only. The
    // round trip therefore also shows that loading does not depend on the element's name, nor on a
    // value standing in an Attr child.
    ASSERT_TRUE(written.load_string(("<Out " + AsAttributes(c.loadAndSave(FindRecord(doc, c))) + "/>").c_str()));
    // Compared with the row's text and not with the first pass's output, so that both tests are
    // held to the same fixed form.
    EXPECT_EQ(c.loadAndSave(written.first_child()), c.written);
}

// Each row here runs in both tests, so its text has to be one that loads again to itself. The text
// must be complete: a property newly written by a model type has to be added to that type's rows,
// at the place where it is written. Note exprguid in the NavLink row, which keeps its capitals
// 2B4F08D7 while the uid values are in lower case.
const FixtureCase kLoadable[] = {
    FixtureCase{"Scene", "scene.xml", "Scene", "", 0, LoadAndSave<MScene>,
                "uid=2b4f08d7-d2fe-4933-ac68-3970718dd7d7 | music=theme_garden | skipcomics=auto | hint=false | "
                "skip=auto | help=auto | inventory=auto | strategy=auto | scenetype=ho | frmsize=1024;768 | "
                "pk_effect=zoom_d | pk_zoom_start=0;0 | pk_origin=0;0 | pk_closebtn=True | _title=Garden | "
                "_doc=Doc <text> | _tags=a b | _parentuid=00000001-0002-0003-0004-000000000005 | "
                "dragdropmodedistance=25 | prev_ho_scene_uid=" NUL},
    FixtureCase{"Widget", "widgets.xml", "Scene", "Widget", 0, LoadAndSave<MWidget>,
                "uid=11111111-0000-0000-0000-000000000001 | id=door | subclass=text | shade=False | xy=10;20 | "
                "pivot=5;5 | z=0.5 | size=100;50 | scale=1;1 | angle=90 | area=0;0 100;0 100;50 | cli=True | "
                "blend=alphatest | tex_filter=auto | rgba=255;128;0;255 | img=22222222-0000-0000-0000-000000000001 | "
                "rollimg=" NUL " | cursor=hand | s_click=OpenDoor() | _tags=door wood"},
    FixtureCase{"WidgetEmpty", "widgets.xml", "Scene", "Widget", 1, LoadAndSave<MWidget>,
                "uid=" NUL " | xy=0;0 | pivot=0;0 | size=0;0 | scale=0;0 | angle=0 | blend=norm | tex_filter=auto | "
                "rgba=0;0;0;0 | img=" NUL " | rollimg=" NUL},
    FixtureCase{"WidgetFlags", "widgets.xml", "Scene", "Widget", 2, LoadAndSave<MWidget>,
                "uid=" NUL " | id=lamp | xy=0;0 | pivot=0;0 | size=0;0 | scale=0;0 | angle=0 | i_cli=True | "
                "blend=norm | tex_filter=false | i_tex_filter=False | i_alpha=True | rgba=0;0;0;0 | i_rgba=True | "
                "img=" NUL " | rollimg=22222222-0000-0000-0000-000000000002 | ignoremmov=True | s_enter=Glow() | "
                "s_leave=Dim() | _doc=a lamp"},
    FixtureCase{"Animator", "animators.xml", "Scene", "Animator", 0, LoadAndSave<MEffectBase>,
                "uid=33333333-0000-0000-0000-000000000001 | scene_uid=" NUL " | _name=fade_in | start=250 | "
                "duration=1000 | next=" NUL " | p_end=0.5 | animatortype=envelope | animatorfield=badvalue | "
                "envelope=oscil"},
    FixtureCase{"AnimatorScript", "animators.xml", "Scene", "Animator", 1, LoadAndSave<MEffectBase>,
                "uid=" NUL " | scene_uid=2b4f08d7-d2fe-4933-ac68-3970718dd7d7 | speed=2.5 | "
                "next=33333333-0000-0000-0000-000000000001 | auto_p_s=True | r_before=True | attn=0.25 | "
                "starty=-3 | animatortype=script | animatorfield=alpha | envelope=linear | _tags=intro"},
    FixtureCase{"DependEmpty", "depends.xml", "Scene", "Depend", 0, LoadAndSave<MDependency>,
                "uid=" NUL " | parentuid=" NUL " | override=calc | repeat=always | action=run"},
    FixtureCase{"Depend", "depends.xml", "Scene", "Depend", 1, LoadAndSave<MDependency>,
                "uid=44444444-0000-0000-0000-000000000001 | parentuid=44444444-0000-0000-0000-000000000002 | "
                "expr=HasItem('key') | p1=OpenDoor() | p2=x | override=calc | repeat=once | action=run | "
                "no_inv=False | _title=Door | _doc=opens | _tags=door"},
    FixtureCase{"DependEnums", "depends.xml", "Scene", "Depend", 2, LoadAndSave<MDependency>,
                "uid=" NUL " | parentuid=" NUL " | override=false | repeat=always | action=effect"},
    FixtureCase{"NavLink", "navigation.xml", "StorylineGraph/Edges", "Edge", 0, LoadAndSave<MNavLink>,
                "uid=55555555-0000-0000-0000-000000000001 | id=hall_to_garden | "
                "exprguid=2B4F08D7-d2fe-4933-ac68-3970718dd7d7 | startid=loc/hall | "
                "startuid=00000000-0000-0000-0000-0000000000a1 | startw=00000000-0000-0000-0000-0000000000b1 | "
                "endid=loc/garden | enduid=00000000-0000-0000-0000-0000000000a2 | "
                "endw=00000000-0000-0000-0000-0000000000b2 | allowreverse=False"},
    FixtureCase{"NavLinkEmpty", "navigation.xml", "StorylineGraph/Edges", "Edge", 1, LoadAndSave<MNavLink>,
                "uid=" NUL " | startuid=" NUL " | startw=" NUL " | enduid=" NUL " | endw=" NUL},
    FixtureCase{"NavLinkNoResize", "navigation.xml", "StorylineGraph/Edges", "Edge", 2, LoadAndSave<MNavLink>,
                "uid=55555555-0000-0000-0000-000000000001 | startuid=" NUL " | startw=" NUL " | enduid=" NUL
                " | endw=" NUL " | autoresize=False"},
    FixtureCase{"BezierPath", "bezier_paths.xml", "BezierPaths", "BezierPath", 0, LoadAndSave<MBezierPath>,
                "uid=66666666-0000-0000-0000-000000000001 | name=fly | points=0;0 100;50 200;0 | "
                "tangents=10;0 0;10"},
    FixtureCase{"BezierPathEmpty", "bezier_paths.xml", "BezierPaths", "BezierPath", 1, LoadAndSave<MBezierPath>,
                "uid=" NUL},
    FixtureCase{"PairHidden", "pair_hiddens.xml", "PairHiddens", "PairHidden", 0, LoadAndSave<MPairHidden>,
                "uid=77777777-0000-0000-0000-000000000001 | name=socks | "
                "first=11111111-0000-0000-0000-000000000001 | second=11111111-0000-0000-0000-000000000001"},
    FixtureCase{"PairHiddenEmpty", "pair_hiddens.xml", "PairHiddens", "PairHidden", 1, LoadAndSave<MPairHidden>,
                "uid=" NUL " | first=" NUL " | second=" NUL},
    FixtureCase{"CardinalHiddenFromAttr", "cardinal_hiddens.xml", "CardinalHiddens", "CardinalHidden", 0,
                LoadAndSave<MCardinalHidden>,
                "uid=88888888-0000-0000-0000-000000000001 | name=north | widget=11111111-0000-0000-0000-000000000002"},
    FixtureCase{"Texture", "textures.xml", "Scene", "Texture", 0, LoadAndSave<MTexture>,
                "uid=99999999-0000-0000-0000-000000000001 | rawsz=0;0 | resize=0;0 | border=0;0 | format=dxt5"},
    FixtureCase{"TextureFormatFromAttr", "textures.xml", "Scene", "Texture", 1, LoadAndSave<MTexture>,
                "uid=99999999-0000-0000-0000-000000000002 | file=door | rawsz=512;256 | resize=256;128 | "
                "border=1;2 | text=True | mip=True | prmlt=False | format=jpg24+8 | _title=Door"},
    FixtureCase{"Quest", "quest.xml", "Quest", "", 0, LoadAndSave<MQuest>,
                "uid=aaaaaaaa-0000-0000-0000-000000000001 | enabled=False | id=find_key | vis=True | "
                "scene=2b4f08d7-d2fe-4933-ac68-3970718dd7d7 | award=bbbbbbbb-0000-0000-0000-000000000001 | "
                "multiuse_target=" NUL " | check_order=2 | restart=True | obj=conditional | "
                "objparam=11111111-0000-0000-0000-000000000001 | s_start=Start() | endsceneuid=" NUL
                " | d_after=Done() | deporder=3 | _xy=120;45 | spark_obj_param=True | is_conditional=False"},
    FixtureCase{"DragDropMinimal", "info_dragdrop.xml", "Scene", "DragDrop", 0, LoadAndSave<MDragDropWidgetInfo>,
                "uid=" NUL " | draguid=11111111-0000-0000-0000-000000000001 | "
                "dropuid=11111111-0000-0000-0000-000000000002"},
    FixtureCase{"DragDrop", "info_dragdrop.xml", "Scene", "DragDrop", 1, LoadAndSave<MDragDropWidgetInfo>,
                "uid=cccccccc-0000-0000-0000-000000000001 | draguid=11111111-0000-0000-0000-000000000001 | "
                "dropuid=11111111-0000-0000-0000-000000000002 | name=key_in_lock | dropclickable=True | "
                "s_drop=Open() | s_drag=Lift() | s_cancel=Back() | s_baddrop=No()"},
    FixtureCase{"ItemDropInTableOrder", "info_itemdrop.xml", "Scene", "ItemDrop", 0,
                LoadAndSave<MDragDropInventoryInfo>,
                "uid=cccccccc-0000-0000-0000-000000000002 | draguid=bbbbbbbb-0000-0000-0000-000000000001 | "
                "dropuid=11111111-0000-0000-0000-000000000001 | name=key_on_door | s_drop=Open() | "
                "s_cancel=Back() | s_baddrop=No()"},
    FixtureCase{"SoundMinimal", "sounds.xml", "Scene", "Sound", 0, LoadAndSave<MSoundEvent>,
                "uid=" NUL " | code=door_open | file=door | soundtype=effect | env=indoor | _stage=none"},
    FixtureCase{"Sound", "sounds.xml", "Scene", "Sound", 1, LoadAndSave<MSoundEvent>,
                "uid=dddddddd-0000-0000-0000-000000000001 | code=rain | file=rain_loop | volume=0.8 | delay=100 | "
                "pause=0 | pan=-0.5 | loop=True | fade=0.4 | musicfade_t=1.5 | musicfade_k=2 | randompos=True | "
                "autostart=True | soundtype=effect | env=indoor | _stage=prio | _title=Rain | "
                "_title_ru=\xD0\x94\xD0\xBE\xD0\xB6\xD0\xB4\xD1\x8C | _suggested_loc=garden | _script_added=True | "
                "_tags=sfx weather"},
    FixtureCase{"SoundEnums", "sounds.xml", "Scene", "Sound", 2, LoadAndSave<MSoundEvent>,
                "uid=" NUL " | soundtype=ambient | env=underground | _stage=done"}};

// These records must be refused and not loaded with a default. Enum values are matched with their
// case: the Animator row above loads "envelope" where "Envelope" throws here, and the Texture row
// has "dxt5" where "DXT5" throws. The messages name the property, _AnimatorType, which is not
// spelled like the attribute, animatortype.
const FixtureCase kFailing[] = {
    FixtureCase{"AnimatorTypeIsCaseSensitive", "animators.xml", "Scene", "Animator", 2, LoadAndSave<MEffectBase>,
                "throws: Bad value 'Envelope' for property '_AnimatorType'"},
    FixtureCase{"AnimatorTypeIsRequired", "animators.xml", "Scene", "Animator", 3, LoadAndSave<MEffectBase>,
                "throws: Missing required attribute 'animatortype' for property '_AnimatorType'"},
    FixtureCase{"TextureFormatIsCaseSensitive", "textures.xml", "Scene", "Texture", 2, LoadAndSave<MTexture>,
                "throws: Bad value 'DXT5' for property 'Format'"}};

// Gives googletest the suffix of each test's name. Suffixes must be unique within one
// instantiation and consist of letters, digits and underscores.
const VE::Test::RowName kName;

// The prefixes Loads and Fails keep the two tables apart in the test names, Loads/ModelFixture and
// Fails/ModelFixture, as both use the same fixture.
INSTANTIATE_TEST_SUITE_P(Loads, ModelFixture, ::testing::ValuesIn(kLoadable), kName);
INSTANTIATE_TEST_SUITE_P(Fails, ModelFixture, ::testing::ValuesIn(kFailing), kName);
// Only the loadable rows are used here: a "throws:" text is no list of attributes, and
// AsAttributes could not turn it back into a record.
INSTANTIATE_TEST_SUITE_P(Loads, ModelRoundTrip, ::testing::ValuesIn(kLoadable), kName);

}  // namespace
