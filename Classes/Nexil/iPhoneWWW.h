#pragma once

#include "Classes/Nexil/WWWConnection.h"
#include "Runtime/foundation/www/WWW.h"

#include <string>

// The engine's web request over the platform's URL loading. The transfer
// starts in the constructor; everything, the delegate's reports included,
// runs on the main thread.
class iPhoneWWW : public WWW, private WWWConnectionOwner
{
public:
    // postData null or postLength 0 or less makes a GET.
    iPhoneWWW(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool cached,
              int cacheVersion, uint32_t crc);

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override;
    size_t GetSize() override;
    size_t GetPartialSize() override;
    double GetETA() override;
    void LockPartialData() override;
    void UnlockPartialData() override;
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override;
    const char* GetError() override;
    const char* GetUrl() override;
    std::string GetResponseHeaders() override;
    bool IsDataReady() override;
    void BlockUntilDone() override;
    int GetType() override;
    ~iPhoneWWW() override;
    bool IsDownloadingDone() override;

    // The response's expected length when it stated one, else the web
    // stream's complete size (0 without).
    uint32_t GetExpectedSize();

private:
    void OnResponseRefused(int status, const std::string& statusText) override;
    void OnResponseReceived(int status, uint32_t expectedLength, const std::string& headerText,
                            bool hasHeaderText) override;
    void OnDataProgress(size_t receivedLength, uint32_t expectedLength) override;
    void OnFailed(const std::string& message) override;
    void OnFinished() override;
    void OnUploadProgress(uint32_t written, uint32_t expected) override;

    NexilWWWConnectionDelegate* connectionDelegate = nullptr;
    std::string responseHeaders;
    std::string error;
    double startTime = 0.0;
    double eta = 0.0;
    double uploadProgress = 0.0;
    int32_t expectedLength = 0;
    bool isDone = false;
    bool headersReceived = false;
};

// Installs iPhoneWWW as the platform request of WWW::Create.
void InstallIPhoneWWWFactory();
