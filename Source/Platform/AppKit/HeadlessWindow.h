#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace flplatform {

// A window of the headless application: nothing is drawn, the object keeps whether it is on screen and the
// sheets attached to it. Main thread.
class HeadlessWindow {
public:
    explicit HeadlessWindow(std::string title);

    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    const std::string& title() const { return m_title; }
    bool isVisible() const { return m_visible; }

    void makeKeyAndOrderFront();
    // Takes the window off the screen; a sheet ordered out is no longer attached to its window.
    void orderOut();

    // Attaches the sheet to this window and shows it.
    void beginSheet(const std::shared_ptr<HeadlessWindow>& sheet);
    // The sheets attached and on screen, in the order they were begun.
    std::vector<std::shared_ptr<HeadlessWindow>> sheets() const;

private:
    std::string m_title;
    bool m_visible = false;
    std::vector<std::shared_ptr<HeadlessWindow>> m_sheets;
};

}  // namespace flplatform
