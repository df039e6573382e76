#pragma once

#include <boost/uuid/uuid.hpp>

// Groups the lines of one call site: an identifier that the site makes once per process, at random.
// Lines written under a category go to the main log like every other line; the category is not used
// there.
class LogCategory {
public:
    // A category with a new random identifier.
    LogCategory();

    const boost::uuids::uuid& Id() const { return m_id; }

private:
    boost::uuids::uuid m_id;
};
