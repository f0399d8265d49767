// Saved models in the floor system file: made in a file that does not exist, refused for short
// descriptions and for a file that cannot be read whole, restored into the settings.
#include <gtest/gtest.h>

#include <string>

#include "FloorLibrarySession.h"
#include "floor/library/saved_models.h"

TEST_F(FloorLibrary, AModelMakesItsFileAndRestoresItsSettings) {
  floor_settings_values v;
  v.dead_load = 0.35;
  v.datum = 1800;
  EXPECT_FALSE(save_model("Deck", "Ga", v));  // two characters: nothing saved
  EXPECT_EQ(file_bytes("Deck"), "");
  ASSERT_TRUE(save_model("Deck", "Garage", v));
  EXPECT_EQ(file_bytes("Deck"),
            "[SAVED MODELS]\r\nSMODEL \"Garage\" \"Generic\" \"C20019\" \"C20019\" \"C20015\" \"C20015\" 450 3300 1 1 "
            "1 1 0 1800 X 0.350 1.500 0.110 0.000 1.500  x x x ENDDV\r\n");
  const std::vector<saved_model> models = read_saved_models("Deck");
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0].description, "Garage");
  floor_settings_values back;
  back.point_load = 9;
  restore_model_values(models[0].line, back);
  EXPECT_DOUBLE_EQ(back.dead_load, 0.35);
  EXPECT_DOUBLE_EQ(back.datum, 1800);
  EXPECT_DOUBLE_EQ(back.point_load, 9);  // the point load stays
  EXPECT_EQ(back.internal_bearer, "C20015");
}

TEST_F(FloorLibrary, AFileNotReadWholeGetsNoModel) {
  const std::string bytes = "[SAVED MODELS]\r\n" + std::string(2000, 'x') + "\r\nMEMBER \"A\" ENDMV\r\n";
  write_file("Deck", bytes);
  EXPECT_FALSE(save_model("Deck", "Garage", floor_settings_values{}));
  EXPECT_FALSE(delete_model("Deck", "Garage"));
  EXPECT_EQ(file_bytes("Deck"), bytes);
}
