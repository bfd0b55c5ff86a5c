#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/support/game_folder.h"
#include "base/support/loopback_server.h"
#include "platform/support/virtual_host.h"

/// The dialogs of the online features on a headless host, over an empty installation that trusts the test's
/// certificate.
class OnlineTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }

  /// The captions and texts of the boxes shown so far.
  std::vector<std::pair<std::string, std::string>> Boxes() const {
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const platform::MessageBox& box : virtual_host.host.asked) boxes.emplace_back(box.caption, box.text);
    return boxes;
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const auto& [caption, text] : Boxes()) captions.push_back(caption);
    return captions;
  }

  const TrustTestCertificate trust;
  const GameFolder folder;
  VirtualHost virtual_host;

 private:
  int argument_count_ = 0;
  QApplication application_{argument_count_, nullptr};
};
