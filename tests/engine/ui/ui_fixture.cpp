/*
 * Instantiates JSON scene text into the test's world, failing the test with the returned error.
 */
#include "ui_fixture.h"

#include "engine/scene/field_readers.h"

namespace engine::testing_ui {

void UiTest::loadScene(const std::string& json) {
  Status s = instantiateScene(world(), Registry::global(), Json::parse(json), "test scene", ".");
  ASSERT_TRUE(s.ok()) << s.error();
}

}  // namespace engine::testing_ui
