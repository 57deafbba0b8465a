/*
 * Checks how the folder for pictures is chosen. PicturesDirIn takes the folder from the text of a
 * user folders file, and PicturesFolder weighs that text against an environment value and a data
 * folder. Text and home are passed in as arguments, so the cases need no such file on disk.
 */
#include "hosts/window/pictures_folder.h"

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

TEST(PicturesFolder, IsReadFromTheUserFoldersFileAsTheDesktopWritesIt) {
  struct Case {
    const char* file;
    const char* folder;
  } cases[] = {
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
       "/home/ann/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Bilder mit Leerzeichen\"\n", "/home/ann/Bilder mit Leerzeichen"},
      {"  XDG_PICTURES_DIR=\"/srv/pictures\"\n", "/srv/pictures"},  // absolute, indented
      {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ann"},                // a folder switched off is the home
      {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ann/B"},  // the later line wins
      {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},                                   // commented out
      {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},      // relative: not a folder the file may name
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},   // another variable
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},    // without its quotes
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", ""},  // unterminated
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
      {"", ""},
  };
  // The home given here stands in for $HOME: "$HOME/Desktop/x" would start with /home/ann. The
  // file's text is printed on failure, as the cases have no names.
  for (const Case& c : cases) EXPECT_EQ(PicturesDirIn(c.file, "/home/ann"), c.folder) << c.file;
}

TEST(PicturesFolder, TheEnvironmentComesFirstThenTheFileThenTheDataFolder) {
  const std::string file = "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
  const std::filesystem::path data = "/home/ann/.local/share/korvane";
  EXPECT_EQ(PicturesFolder("/mnt/shots", file, "/home/ann", data), "/mnt/shots");
  // A relative value is passed over, not joined to the home.
  EXPECT_EQ(PicturesFolder("relative", file, "/home/ann", data), "/home/ann/Pictures");
  EXPECT_EQ(PicturesFolder("", file, "/home/ann", data), "/home/ann/Pictures");
  // Null is what getenv returns for an unset variable.
  EXPECT_EQ(PicturesFolder(nullptr, file, "/home/ann", data), "/home/ann/Pictures");
  // The data folder comes back unchanged, with no subfolder added.
  EXPECT_EQ(PicturesFolder(nullptr, "", "/home/ann", data), data);
}

}  // namespace
}  // namespace korvane::platform
