#include "Platform/AppKit/HeadlessWindow.h"

#include <utility>

namespace flplatform {

HeadlessWindow::HeadlessWindow(std::string title) : m_title(std::move(title)) {}

void HeadlessWindow::makeKeyAndOrderFront() { m_visible = true; }

void HeadlessWindow::orderOut() { m_visible = false; }

void HeadlessWindow::beginSheet(const std::shared_ptr<HeadlessWindow>& sheet) {
    if (!sheet || sheet.get() == this) return;
    sheet->m_visible = true;
    for (const auto& attached : m_sheets) {
        if (attached == sheet) return;
    }
    m_sheets.push_back(sheet);
}

std::vector<std::shared_ptr<HeadlessWindow>> HeadlessWindow::sheets() const {
    std::vector<std::shared_ptr<HeadlessWindow>> result;
    for (const auto& sheet : m_sheets) {
        if (sheet->isVisible()) result.push_back(sheet);
    }
    return result;
}

}  // namespace flplatform
