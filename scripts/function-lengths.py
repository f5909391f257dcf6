#!/usr/bin/env python3
# Lists the functions of the C++ files under a folder whose bodies run over a number of
# lines (80 unless told), longest first: a brace counter over the top-level definitions
# (function bodies at namespace or class scope; lambdas and blocks inside a function
# count with it), skipping strings, raw strings, characters and comments.
#
#   python3 scripts/function-lengths.py src        # the functions of src/ over 80 lines
#   python3 scripts/function-lengths.py src 60
import sys, re, os
def scan(path):
    src = open(path, encoding='utf-8', errors='replace').read()
    out=[]; depth=0; i=0; n=len(src); line=1
    stack=[]  # (kind, startline, header)
    last_stmt_start=0
    while i<n:
        c=src[i]
        if c=='\n': line+=1; i+=1; continue
        if src.startswith('//',i):
            j=src.find('\n',i); i=n if j<0 else j; continue
        if src.startswith('/*',i):
            j=src.find('*/',i+2); seg=src[i:j+2]; line+=seg.count('\n'); i=j+2; continue
        m=re.match(r'R"([^(]*)\(',src[i:i+20])
        if m:
            end=')'+m.group(1)+'"'; j=src.find(end,i+len(m.group(0))); seg=src[i:j+len(end)]; line+=seg.count('\n'); i=j+len(end); continue
        if c in '"\'':
            j=i+1
            while j<n and src[j]!=c:
                if src[j]=='\\': j+=1
                j+=1
            line+=src[i:j].count('\n'); i=j+1; continue
        if c=='{':
            head=src[last_stmt_start:i]
            h=re.sub(r'\s+',' ',head).strip()
            is_fn = bool(re.search(r'\)\s*(const)?\s*(noexcept)?\s*(override)?\s*(final)?\s*(->[^{;]*)?\s*(:[^;{]*)?$',h)) and not re.match(r'^(if|for|while|switch|catch|else)\b',h.split(' ')[-1] if h else '')
            kind='fn' if is_fn and not any(k=='fn' for k,_,_ in stack) else 'blk'
            if re.search(r'\b(namespace|class|struct|enum|union)\b[^()]*$',h) and not any(k=='fn' for k,_,_ in stack): kind='scope'
            stack.append((kind,line,h[-90:])); i+=1; last_stmt_start=i; continue
        if c=='}':
            if stack:
                kind,start,h=stack.pop()
                if kind=='fn': out.append((line-start+1,path,start,h))
            i+=1; last_stmt_start=i; continue
        if c==';': last_stmt_start=i+1
        i+=1
    return out
res=[]
for root,_,files in os.walk(sys.argv[1]):
    for f in files:
        if f.endswith(('.cpp','.h','.cc')): res+=scan(os.path.join(root,f))
lim=int(sys.argv[2]) if len(sys.argv)>2 else 80
for r in sorted(res,reverse=True):
    if r[0]>lim: print(r[0],r[1],r[2],r[3][-70:])
