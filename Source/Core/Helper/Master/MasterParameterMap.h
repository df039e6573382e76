#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace flhelper {

// The parameters of a request to the master server: key=value pairs, ordered by key, joined by "&" into
// the request text, plus optional binary content sent along with it.
//
// Keys are the program's own constants and must never be taken from outside input: a key is only
// lower-cased, never checked or escaped, so a key holding "=" or "&" would change the request. Values may
// come from anywhere; the only character neutralised in them is "&" (replaced by "_"), which is all the
// master's request text format needs.
class MasterParameterMap {
public:
    MasterParameterMap();
    MasterParameterMap(const MasterParameterMap& other);
    MasterParameterMap& operator=(const MasterParameterMap& other);
    ~MasterParameterMap();

    // Copies every member of `other`, the binary content into a buffer of its own.
    void CopyFrom(const MasterParameterMap& other);

    // Stores `value` under the lower-cased `key`. Without `overwrite` an existing value of the key stays.
    // Every "&" in the value is stored as "_".
    void SetParameter(const std::wstring& key, const std::wstring& value, bool overwrite);

    // SetParameter with the number's decimal text, never overwriting.
    void SetNumberParameter(const std::wstring& key, uint64_t value);

    // "key=value" for every parameter in key order, joined by "&"; empty for no parameters. The text is
    // rebuilt only after a change.
    std::wstring ToQueryString();

    // Whether the request text must be rebuilt before it is returned again.
    bool IsDirty() const;

    // The binary content carried with the request (empty after construction). Its length is a 32-bit
    // number: content of 4 GiB or more is refused with a flstd::CException and the old content stays.
    void SetData(std::vector<uint8_t> data);
    const std::vector<uint8_t>& GetData() const;
    uint32_t GetDataLength() const;

private:
    std::vector<uint8_t> m_data;
    bool m_dirty = true;
    std::map<std::wstring, std::wstring> m_parameters;
    std::wstring m_text;
};

}  // namespace flhelper
